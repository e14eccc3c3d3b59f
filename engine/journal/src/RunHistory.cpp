#include "wendrix/journal/RunHistory.h"

#include "wendrix/journal/RunFolders.h"
#include "wendrix/seam/RunError.h"

#include <algorithm>

namespace wendrix {

namespace {

std::unique_ptr<OpenedDirectory> openFolder(FileOps& files, const std::string& path) {
    try {
        return std::make_unique<OpenedDirectory>(files, path);
    } catch (const RunFailure&) {
        return nullptr;
    }
}

} // namespace

std::optional<StoredRun> openRun(FileOps& files, const std::string& runsDirectory, int number) {
    StoredRun run;
    run.number = number;
    run.folder = openFolder(files, runFolderPath(runsDirectory, number));
    if (!run.folder)
        return std::nullopt;
    const std::optional<std::string> bytes = readWholeFile(files, run.folder->fd(), manifestName);
    std::optional<Manifest> manifest = bytes ? parseManifest(*bytes) : std::nullopt;
    // A run whose every page was dropped replaced nothing: there is nothing to undo.
    if (!manifest || manifest->pages.empty())
        return std::nullopt;
    run.manifest = std::move(*manifest);
    FileStatus mark;
    std::error_code ec;
    run.undone = files.statusAt(run.folder->fd(), undoneMarkName, mark, ec);
    return run;
}

RunRecord recordOf(const StoredRun& run) {
    RunRecord record;
    record.number = run.number;
    record.startedAt = run.manifest.header.startedAt;
    record.description = run.manifest.header.description;
    record.pages = static_cast<std::int64_t>(run.manifest.pages.size());
    for (const JournalPage& page : run.manifest.pages)
        record.replacements += page.replacements;
    record.finished = run.manifest.finished;
    record.undone = run.undone;
    return record;
}

std::vector<RunRecord> listRuns(FileOps& files, const std::string& runsDirectory) {
    std::vector<RunRecord> records;
    for (const int number : runNumbers(files, runsDirectory))
        if (const std::optional<StoredRun> run = openRun(files, runsDirectory, number))
            records.push_back(recordOf(*run));
    return records;
}

std::optional<RunRecord> lastRun(FileOps& files, const std::string& runsDirectory) {
    std::vector<int> numbers = runNumbers(files, runsDirectory);
    for (auto it = numbers.rbegin(); it != numbers.rend(); ++it)
        if (const std::optional<StoredRun> run = openRun(files, runsDirectory, *it))
            return recordOf(*run);
    return std::nullopt;
}

void pruneRuns(FileOps& files, const std::string& runsDirectory, const JournalLimits& limits) {
    std::vector<int> numbers = runNumbers(files, runsDirectory);
    std::reverse(numbers.begin(), numbers.end());
    std::uint64_t total = 0;
    bool dropping = false;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (!dropping) {
            const std::unique_ptr<OpenedDirectory> folder =
                openFolder(files, runFolderPath(runsDirectory, numbers[i]));
            total += folder ? runFolderBytes(files, folder->fd()) : 0;
            dropping = i > 0 && (i >= limits.runs || total > limits.bytes);
        }
        if (dropping)
            removeRunFolder(files, runsDirectory, numbers[i]);
    }
}

} // namespace wendrix
