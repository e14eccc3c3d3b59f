/*
 * Turns the numbered folders of the runs directory into records to list or choose from, and prunes
 * the oldest. A number from runNumbers goes through openRun and readRun, which gather manifest and
 * undo marks into a StoredRun, and recordOf condenses that into a RunRecord that outlives the
 * folder. Functions given a path open the directory under a shared lock themselves; those given an
 * OpenedDirectory take no lock on it and leave that to the caller. Runs beyond the limits are
 * found by order and folder size, without going through openRun.
 */
#include "wendrix/journal/RunHistory.h"

#include "wendrix/journal/JournalFolders.h"
#include "wendrix/journal/LeftoverCopies.h"
#include "wendrix/journal/RunFolders.h"
#include "wendrix/seam/RunError.h"

#include <algorithm>

namespace wendrix {

namespace {

// The runs directory for reading, with the shared lock of its users; empty when there is
// no journal yet.
std::unique_ptr<OpenedDirectory> openForReading(FileOps& files, const std::string& path) {
    std::unique_ptr<OpenedDirectory> runs = openRunsDirectory(files, path, Missing::Leave);
    if (runs)
        lockFolder(files, *runs, FileLock::Shared);
    return runs;
}

// A folder that may not be used is left to whoever removes runs: it is not theirs to judge.
std::unique_ptr<OpenedDirectory> openQuietly(FileOps& files, const OpenedDirectory& runs,
                                             const std::string& name) {
    try {
        return openJournalFolder(files, runs, name, Missing::Leave);
    } catch (const RunFailure&) {
        return nullptr;
    }
}

} // namespace

std::set<std::size_t> undoneEntries(FileOps& files, const OpenedDirectory& folder,
                                    const Manifest& manifest) {
    std::set<std::size_t> undone;
    if (const std::optional<std::string> marks =
            readWholeFile(files, folder.fd(), undoneMarkName)) {
        if (marks->empty()) { // the whole run, as older versions marked it
            // Every entry goes in, pages and other files alike, so that recordOf's count reaches
            // the manifest's size; the log could add nothing to that.
            for (const JournalPage& page : manifest.pages)
                undone.insert(page.entry);
            return undone;
        }
        undone = parseLog(*marks).undone;
    }
    // An undo that has not finished, or was cut short, has its entries only in its log. An entry
    // found in both places counts once: marks {0, 1} and log {1, 2} give {0, 1, 2}.
    if (const std::optional<std::string> log = readWholeFile(files, folder.fd(), undoingLogName))
        undone.merge(parseLog(*log).undone);
    return undone;
}

// A folder that is gone gives nullopt, but a RunFailure from openJournalFolder passes through to
// the caller, unlike in openQuietly.
std::optional<StoredRun> openRun(FileOps& files, const OpenedDirectory& runs, int number) {
    std::unique_ptr<OpenedDirectory> folder =
        openJournalFolder(files, runs, std::to_string(number), Missing::Leave);
    if (!folder)
        return std::nullopt;
    return readRun(files, std::move(folder), number);
}

// Takes over the folder: it lives on in the StoredRun, or closes on return when there is no
// manifest that can be parsed.
std::optional<StoredRun> readRun(FileOps& files, std::unique_ptr<OpenedDirectory> folder,
                                 int number) {
    StoredRun run;
    run.number = number;
    run.folder = std::move(folder);
    const std::optional<std::string> bytes = readWholeFile(files, run.folder->fd(), manifestName);
    std::optional<Manifest> manifest = bytes ? parseManifest(*bytes) : std::nullopt;
    // A run whose every page was dropped replaced nothing: there is nothing to undo.
    if (!manifest || manifest->pages.empty())
        return std::nullopt;
    // The manifest must be in place before the next line, which needs its pages to expand an empty
    // marks file.
    run.manifest = std::move(*manifest);
    run.undone = undoneEntries(files, *run.folder, run.manifest);
    run.lastUndoPutNothingBack = entryExists(files, run.folder->fd(), nothingPutBackMarkName);
    return run;
}

// Two counts run side by side: undone takes in every entry, pagesUndone only those of kind Page.
// With pages 0 and 1, another file 2 and marks {0, 2}, undone is 2 of 3 and pagesUndone 1 of 2, so
// the run is not undone as a whole.
RunRecord recordOf(const StoredRun& run) {
    RunRecord record;
    record.number = run.number;
    record.startedAt = run.manifest.header.startedAt;
    record.description = run.manifest.header.description;
    std::size_t undone = 0;
    for (const JournalPage& page : run.manifest.pages) {
        const bool putBack = run.undone.contains(page.entry);
        undone += putBack ? 1 : 0;
        if (page.kind != JournalFile::Page) {
            record.files.push_back(page.path);
            continue;
        }
        ++record.pages;
        record.replacements += page.replacements;
        record.pagesUndone += putBack ? 1 : 0;
    }
    record.filesOutside = run.manifest.outside;
    record.finished = run.manifest.finished;
    // Only entries the manifest lists were counted, so a stray number in the marks cannot make a
    // run look undone. readRun turns away an empty manifest, for which 0 == 0 would hold here.
    record.undone = undone == run.manifest.pages.size();
    record.lastUndoPutNothingBack = run.lastUndoPutNothingBack;
    return record;
}

std::vector<RunRecord> listRuns(FileOps& files, const std::string& runsDirectory) {
    const std::unique_ptr<OpenedDirectory> runs = openForReading(files, runsDirectory);
    std::vector<RunRecord> records;
    if (!runs)
        return records;
    // Records keep the order of runNumbers; a number whose folder has no usable manifest is passed
    // over.
    for (const int number : runNumbers(files, *runs))
        if (const std::optional<StoredRun> run = openRun(files, *runs, number))
            records.push_back(recordOf(*run));
    return records;
}

namespace {

bool anyRun(const RunRecord&) {
    return true;
}

// A partly undone run still qualifies, so a further undo can go on with it. One whose last undo
// put nothing back is skipped, or it would be offered again and again and hide the older runs
// behind it.
bool undoableNext(const RunRecord& run) {
    return !run.undone && !run.lastUndoPutNothingBack;
}

// The latest readable run that wanted says yes to.
std::optional<RunRecord> latestRun(FileOps& files, const OpenedDirectory& runs,
                                   bool (*wanted)(const RunRecord&)) {
    std::vector<int> numbers = runNumbers(files, runs);
    // This relies on runNumbers putting the latest run last. Older folders are not opened once a
    // run fits.
    for (auto it = numbers.rbegin(); it != numbers.rend(); ++it)
        if (const std::optional<StoredRun> run = openRun(files, runs, *it))
            if (RunRecord record = recordOf(*run); wanted(record))
                return record;
    return std::nullopt;
}

std::optional<RunRecord> latestRun(FileOps& files, const std::string& runsDirectory,
                                   bool (*wanted)(const RunRecord&)) {
    const std::unique_ptr<OpenedDirectory> runs = openForReading(files, runsDirectory);
    return runs ? latestRun(files, *runs, wanted) : std::nullopt;
}

std::optional<int> numberOf(const std::optional<RunRecord>& run) {
    return run ? std::optional<int>(run->number) : std::nullopt;
}

} // namespace

// This can be lower than the highest folder number: with folders 5, 6 and 7, where 7 has no
// readable manifest, the answer is 6.
std::optional<int> lastRunNumber(FileOps& files, const OpenedDirectory& runs) {
    return numberOf(latestRun(files, runs, anyRun));
}

std::optional<RunRecord> lastRun(FileOps& files, const std::string& runsDirectory) {
    return latestRun(files, runsDirectory, anyRun);
}

std::optional<int> nextRunNumberToUndo(FileOps& files, const OpenedDirectory& runs) {
    return numberOf(latestRun(files, runs, undoableNext));
}

std::optional<RunRecord> nextRunToUndo(FileOps& files, const std::string& runsDirectory) {
    return latestRun(files, runsDirectory, undoableNext);
}

// The order of the tests matters: a fully undone run has pagesUndone above zero too, and a run
// that ended midway counts as partly undone once a page is back.
RunState stateOf(const RunRecord& run) {
    if (run.undone)
        return RunState::Undone;
    if (run.pagesUndone > 0)
        return RunState::PartlyUndone;
    return run.finished ? RunState::Done : RunState::EndedMidWay;
}

namespace {

// The runs' numbers, latest first, and where among them the first run beyond the limits
// is; numbers.size() when every run fits.
std::size_t firstBeyondLimits(FileOps& files, const OpenedDirectory& runs,
                              const std::vector<int>& numbers, const JournalLimits& limits) {
    // Sizes add up from the latest run back. With a limit of 100 bytes and runs of 60, 30, 20 and
    // 5, the total passes the limit at 110, so the answer is index 2, and the run of 5 lies beyond
    // it as well.
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::unique_ptr<OpenedDirectory> folder =
            openQuietly(files, runs, std::to_string(numbers[i]));
        // Such a folder adds no bytes, yet its place still counts towards limits.runs.
        if (!folder)
            continue;
        total += runFolderBytes(files, folder->fd());
        // The latest run is kept whatever its size, even under a limit of zero runs. A total equal
        // to limits.bytes still fits.
        if (i > 0 && (i >= limits.runs || total > limits.bytes))
            return i;
    }
    return numbers.size();
}

std::vector<int> latestFirst(FileOps& files, const OpenedDirectory& runs) {
    std::vector<int> numbers = runNumbers(files, runs);
    std::reverse(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace

void pruneRuns(FileOps& files, const OpenedDirectory& runs, const JournalLimits& limits) {
    const std::vector<int> numbers = latestFirst(files, runs);
    // The starting point is worked out once, before anything is removed; a folder skipped below
    // does not cause another run to go in its stead.
    for (std::size_t i = firstBeyondLimits(files, runs, numbers, limits); i < numbers.size(); ++i) {
        const std::string name = std::to_string(numbers[i]);
        const std::unique_ptr<OpenedDirectory> folder = openQuietly(files, runs, name);
        if (!folder || !lockFolder(files, *folder, FileLock::ExclusiveIfFree))
            continue; // gone, live, or being undone
        // A killed run's copies are known only to its folder.
        removeCopiesOfRun(files, *folder);
        // The exclusive lock is held until folder goes out of scope, after the removal, so nobody
        // else can lock the run while it is half gone.
        removeRunFolder(files, runs, name, *folder, LargeFiles::InPieces);
    }
}

// This can stay true after pruneRuns, which leaves runs that are locked by others.
bool runsBeyondLimits(FileOps& files, const OpenedDirectory& runs, const JournalLimits& limits) {
    const std::vector<int> numbers = latestFirst(files, runs);
    return firstBeyondLimits(files, runs, numbers, limits) < numbers.size();
}

} // namespace wendrix
