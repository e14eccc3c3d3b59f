#include "wendrix/journal/StoredRunJournal.h"

#include "wendrix/fs/PosixFileOps.h"
#include "wendrix/fs/PutInPlace.h"
#include "wendrix/journal/RunFolders.h"

#include <chrono>
#include <filesystem>
#include <system_error>

namespace wendrix {

namespace {

constexpr std::size_t copyBufferBytes = 1 << 20;

std::int64_t secondsNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Undo may run from anywhere.
std::string absolutePath(const std::string& path) {
    return path.starts_with('/') ? path : std::filesystem::absolute(path).string();
}

} // namespace

StoredRunJournal::StoredRunJournal(FileOps& files, std::string runsDirectory,
                                   RunDescription description, JournalLimits limits)
    : files_(files),
      runsDirectory_(std::move(runsDirectory)), header_{secondsNow(), std::move(description)},
      limits_(limits) {}

StoredRunJournal::~StoredRunJournal() {
    finish();
    if (pruning_.joinable())
        pruning_.join();
}

std::size_t StoredRunJournal::keep(const std::string& pagePath, int sourceFd,
                                   const FileStatus& original,
                                   const std::vector<ExtendedAttribute>& attributes,
                                   const WrittenPage& written, std::int64_t replacements) {
    if (broken_)
        throw RunFailure(*broken_);
    if (!folder_)
        open();
    const std::size_t entry = nextEntry_++;
    const std::string storedName = storedOriginalName(entry);
    keepOriginal(sourceFd, original, pagePath, storedName);
    try {
        append(pageRecord({entry, absolutePath(pagePath), storedName, original, attributes, written,
                           replacements}));
    } catch (const RunFailure&) {
        std::error_code ignored;
        files_.removeAt(folder_->fd(), storedName, ignored);
        throw;
    }
    kept_[entry] = original.size;
    return entry;
}

void StoredRunJournal::drop(std::size_t entry) {
    if (!kept_.erase(entry))
        return;
    try {
        append(dropRecord(entry));
    } catch (const RunFailure&) {
        // Undo finds the page as it was before the run, and leaves it so.
    }
    std::error_code ignored;
    files_.removeAt(folder_->fd(), storedOriginalName(entry), ignored);
}

void StoredRunJournal::flush() {
    if (!copiedSinceFlush_)
        return;
    std::error_code ec;
    if (!files_.syncFileSystem(folder_->fd(), ec))
        throw RunFailure(runErrorFrom(ec, folder_->path()));
    copiedSinceFlush_ = false;
}

void StoredRunJournal::finish() {
    if (finished_ || !folder_)
        return;
    finished_ = true;
    if (kept_.empty()) {
        closeManifest();
        folder_.reset();
        removeRunFolder(files_, runsDirectory_, *number_);
        number_.reset();
        return;
    }
    try {
        append(endRecord());
        manifest_->syncData();
        std::uint64_t bytes = manifestBytes_;
        for (const auto& [entry, originalBytes] : kept_)
            bytes += originalBytes;
        writeJournalFile(files_, *folder_, sizeName, std::to_string(bytes) + "\n");
    } catch (const RunFailure&) {
    }
    closeManifest();
    std::error_code ignored;
    files_.syncDirectory(folder_->fd(), ignored);
    folder_.reset();
    if (pruning_.joinable())
        pruning_.join();
    // Now that this run's size is known; the runs beyond the count are gone already.
    pruneRuns(files_, runsDirectory_, limits_);
}

// The run's folder, and its manifest with the header, under its name only once complete.
void StoredRunJournal::open() {
    const int number = makeRunFolder(files_, runsDirectory_);
    const std::string path = runFolderPath(runsDirectory_, number);
    try {
        auto folder = std::make_unique<OpenedDirectory>(files_, path);
        auto manifest = std::make_unique<CreatedFile>(files_, *folder, "manifest.");
        const std::string start = manifestStart(header_);
        manifest->write(start.data(), start.size());
        manifestBytes_ = start.size();
        std::error_code ec;
        if (!files_.renameAt(folder->fd(), manifest->name(), folder->fd(), manifestName, ec))
            throw RunFailure(runErrorFrom(ec, folder->pathOf(manifestName)));
        manifest->keep();
        folder_ = std::move(folder);
        manifest_ = std::move(manifest);
        number_ = number;
    } catch (const RunFailure&) {
        removeRunFolder(files_, runsDirectory_, number);
        throw;
    }
    startPruning();
}

// Freeing the originals of the oldest run takes as long as a run without the journal
// spends freeing its pages; done beside the run, it costs the run next to nothing. The
// thread has file operations of its own: the run's are not meant to be shared between
// threads (a test's record every call).
void StoredRunJournal::startPruning() {
    try {
        pruning_ = std::thread([runs = runsDirectory_, limits = limits_] {
            try {
                PosixFileOps own;
                pruneRuns(own, runs, limits);
            } catch (...) { // what is left goes at the end of the run
            }
        });
    } catch (const std::system_error&) { // no thread to be had: it all goes at the end
    }
}

void StoredRunJournal::append(const std::string& record) {
    if (broken_)
        throw RunFailure(*broken_);
    try {
        manifest_->write(record.data(), record.size());
        manifestBytes_ += record.size();
    } catch (const RunFailure& failure) {
        broken_ = failure.error();
        throw;
    }
}

void StoredRunJournal::keepOriginal(int sourceFd, const FileStatus& original,
                                    const std::string& pagePath, const std::string& storedName) {
    std::error_code ec;
    // A file with other names stays writable through them after the run; only a copy of
    // its bytes keeps the original as it was.
    if (original.links == 1 && files_.linkAt(sourceFd, folder_->fd(), storedName, ec))
        return;
    // Another file system, or links refused (protected hard links, no /proc): a copy
    // serves as well, at the cost of the bytes.
    if (buffer_.empty())
        buffer_.resize(copyBufferBytes);
    makeBackup(files_, buffer_, sourceFd, pagePath, *folder_, storedName);
    copiedSinceFlush_ = true;
}

void StoredRunJournal::closeManifest() {
    try {
        if (manifest_)
            manifest_->close();
    } catch (const RunFailure&) {
    }
    manifest_.reset();
}

} // namespace wendrix
