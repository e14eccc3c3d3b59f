#include "wendrix/journal/StoredRunJournal.h"

#include "wendrix/fs/PosixFileOps.h"
#include "wendrix/fs/PutInPlace.h"
#include "wendrix/journal/JournalFolders.h"
#include "wendrix/journal/LeftoverCopies.h"
#include "wendrix/journal/RestoredMetadata.h"
#include "wendrix/journal/RunFolders.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sys/stat.h>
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

// For a journal used without begin(): the start directory as the description has it.
std::string realPathOfDirectory(FileOps& files, const std::string& path) {
    std::error_code ec;
    const int fd = files.openDirectory(path, ec);
    if (fd < 0)
        return absolutePath(path);
    std::string real = files.realPathAt(fd, ".").value_or(absolutePath(path));
    files.close(fd, ec);
    return real;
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

std::vector<std::string> StoredRunJournal::begin(const std::string& startDirectory) {
    within_ = startDirectory;
    return folder_ ? std::vector<std::string>() : open();
}

void StoredRunJournal::naming(int dirFd, const std::string& name) {
    openOnce();
    manifest_->naming(dirFd, name);
}

void StoredRunJournal::made(const std::string& name, const FileStatus& file) {
    if (manifest_)
        manifest_->made(name, file);
}

// For a journal used without begin(); pages' workers may be the first to name a copy.
void StoredRunJournal::openOnce() {
    if (opened_)
        return;
    const std::lock_guard guard(opening_);
    if (!folder_)
        open();
    opened_ = true;
}

std::size_t StoredRunJournal::keep(const std::string& pagePath, int dirFd, int sourceFd,
                                   const FileStatus& original,
                                   const std::vector<ExtendedAttribute>& attributes,
                                   const WrittenPage& written, std::int64_t replacements) {
    openOnce();
    // After a failed write the manifest may end in half a record: no more pages.
    manifest_->throwIfBroken();
    const std::size_t entry = nextEntry_++;
    keepOriginal(sourceFd, original, attributes, pagePath, storedOriginalName(entry));
    return record(entry, pagePath, dirFd, original, attributes, written, replacements);
}

std::optional<std::size_t> StoredRunJournal::linkAhead(int sourceFd, const FileStatus& original) {
    if (original.links != 1 || linksRefused_)
        return std::nullopt;
    try {
        openOnce();
    } catch (const RunFailure&) { // keep() says why
        return std::nullopt;
    }
    const std::size_t entry = nextEntry_++;
    std::error_code ec;
    if (files_.linkAt(sourceFd, folder_->fd(), storedOriginalName(entry), ec))
        return entry;
    // Another file system or links refused, as it will be for the pages to come: keep()
    // copies them in order, and tells what else went wrong.
    linksRefused_ = true;
    return std::nullopt;
}

std::size_t StoredRunJournal::keepLinked(std::size_t entry, const std::string& pagePath, int dirFd,
                                         const FileStatus& original,
                                         const std::vector<ExtendedAttribute>& attributes,
                                         const WrittenPage& written, std::int64_t replacements) {
    try {
        manifest_->throwIfBroken();
    } catch (const RunFailure&) {
        unlinkAhead(entry);
        throw;
    }
    return record(entry, pagePath, dirFd, original, attributes, written, replacements);
}

void StoredRunJournal::unlinkAhead(std::size_t entry) {
    std::error_code ignored;
    files_.removeAt(folder_->fd(), storedOriginalName(entry), ignored);
}

// The page's record, naming its original stored as entry; where it cannot be written the
// original goes, and the page must stay as it was.
std::size_t StoredRunJournal::record(std::size_t entry, const std::string& pagePath, int dirFd,
                                     const FileStatus& original,
                                     const std::vector<ExtendedAttribute>& attributes,
                                     const WrittenPage& written, std::int64_t replacements) {
    return record({entry, realPathOfPage(dirFd, pagePath), within_, storedOriginalName(entry),
                   original, attributes, written, replacements},
                  original.size);
}

std::size_t StoredRunJournal::record(const JournalPage& page, std::uint64_t originalBytes) {
    try {
        manifest_->append(pageRecord(page));
    } catch (const RunFailure&) {
        std::error_code ignored;
        if (!page.storedName.empty())
            files_.removeAt(folder_->fd(), page.storedName, ignored);
        throw;
    }
    ++keptPages_;
    keptBytes_ += originalBytes;
    return page.entry;
}

std::size_t StoredRunJournal::keepWholeFile(const WholeFile& file) {
    openOnce();
    manifest_->throwIfBroken();
    const std::size_t entry = nextEntry_++;
    JournalPage page{entry,
                     realPathOfPage(file.dirFd, file.path),
                     file.within,
                     {},
                     {},
                     {},
                     file.written,
                     0,
                     JournalFile::Made};
    if (file.sourceFd < 0)
        return record(page, 0);
    page.kind = JournalFile::Replaced;
    page.storedName = storedOriginalName(entry);
    page.original = file.original;
    page.attributes = file.attributes;
    keepOriginal(file.sourceFd, file.original, file.attributes, file.path, page.storedName);
    return record(page, file.original.size);
}

void StoredRunJournal::wroteOutside(const std::string& path) {
    openOnce();
    manifest_->append(outsideRecord(path));
}

std::optional<std::size_t> StoredRunJournal::keepBackup(const PlacedBackup& backup) {
    openOnce();
    manifest_->throwIfBroken();
    const std::size_t entry = nextEntry_++;
    const bool earlier = backup.earlierFd >= 0;
    const std::string storedName = earlier ? storedOriginalName(entry) : std::string();
    if (earlier)
        keepOriginal(backup.earlierFd, backup.earlier, backup.earlierAttributes, backup.path,
                     storedName);
    try {
        manifest_->append(backupRecord(
            {entry, backup.pageEntry, realPathOfPage(backup.dirFd, backup.path), within_,
             storedName, backup.earlier, backup.earlierAttributes, backup.written}));
    } catch (const RunFailure&) {
        std::error_code ignored;
        if (earlier)
            files_.removeAt(folder_->fd(), storedName, ignored);
        throw;
    }
    if (earlier)
        keptBytes_ += backup.earlier.size;
    return entry;
}

void StoredRunJournal::drop(std::size_t entry) {
    if (keptPages_ > 0)
        --keptPages_;
    forget(entry);
}

void StoredRunJournal::dropBackup(std::size_t entry) {
    forget(entry);
}

void StoredRunJournal::forget(std::size_t entry) {
    // The original's bytes are read off its stored file, so that the run holds no record
    // of its pages in memory: a page dropped is one of the batch being saved.
    const std::string storedName = storedOriginalName(entry);
    FileStatus stored;
    std::error_code missing;
    if (files_.statusAt(folder_->fd(), storedName, stored, missing))
        keptBytes_ -= std::min<std::uint64_t>(keptBytes_, stored.size);
    try {
        manifest_->append(dropRecord(entry));
    } catch (const RunFailure&) {
        // Undo finds the page as it was before the run, and leaves it so.
    }
    std::error_code ignored;
    files_.removeAt(folder_->fd(), storedName, ignored);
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
    if (keptPages_ == 0) {
        closeManifest();
        removeRunFolder(files_, *runs_, std::to_string(*number_), *folder_);
        opened_ = false;
        folder_.reset();
        number_.reset();
        return;
    }
    try {
        manifest_->append(endRecord());
        manifest_->file().syncData();
        const std::uint64_t bytes = manifest_->bytes() + keptBytes_;
        writeJournalFile(files_, *folder_, sizeName, std::to_string(bytes) + "\n");
    } catch (const RunFailure&) {
    }
    closeManifest();
    std::error_code ignored;
    files_.syncDirectory(folder_->fd(), ignored);
    opened_ = false;
    folder_.reset(); // and with it the run's lock
    if (pruneHere_)
        startPruning(); // now that this run's size is known
}

// The journal's folders, and the run's own, locked, with its manifest and header.
std::vector<std::string> StoredRunJournal::open() {
    if (within_.empty())
        within_ = realPathOfDirectory(files_, header_.description.startDirectory);
    runs_ = openRunsDirectory(files_, runsDirectory_, Missing::Make);
    lockFolder(files_, *runs_, FileLock::Shared);
    std::vector<std::string> notes = removeLeftoverCopies(files_, *runs_);
    NewRunFolder made = makeRunFolder(files_, *runs_);
    try {
        manifest_ = std::make_unique<LedgerFile>(
            files_, startJournalFile(files_, *made.folder, manifestName));
        manifest_->append(manifestStart(header_));
    } catch (const RunFailure&) {
        manifest_.reset();
        removeRunFolder(files_, *runs_, std::to_string(made.number), *made.folder);
        throw;
    }
    folder_ = std::move(made.folder);
    number_ = made.number;
    return notes;
}

// Freeing the originals of the oldest run takes as long as a run without the journal
// spends freeing its pages. It starts once the run is over, so that it neither competes
// with the run's own writes nor delays its end; it goes on beside whatever comes next (the
// report, the next run). The thread has file operations of its own, and a descriptor of the
// runs directory of its own (listing shares a descriptor's place): the run's are not meant
// to be shared between threads (a test's record every call).
void StoredRunJournal::startPruning() {
    upkeepDone_ = false;
    try {
        pruning_ = std::thread([this, runsFd = runs_->fd(), path = runs_->path()] {
            PosixFileOps own;
            prune(own, runsFd, path);
            upkeepDone_ = true;
        });
    } catch (const std::system_error&) { // no thread to be had: they go now
        prune(files_, runs_->fd(), runs_->path());
        upkeepDone_ = true;
    }
}

void StoredRunJournal::prune(FileOps& files, int runsFd, const std::string& path) {
    try {
        std::error_code ec;
        const int fd = files.openDirectoryAt(runsFd, ".", ec);
        if (fd < 0)
            return;
        const OpenedDirectory runs(files, fd, path);
        pruneRuns(files, runs, limits_);
    } catch (...) { // what is left goes at the next run
    }
}

void StoredRunJournal::keepOriginal(int sourceFd, const FileStatus& original,
                                    const std::vector<ExtendedAttribute>& attributes,
                                    const std::string& pagePath, const std::string& storedName) {
    std::error_code ec;
    // A file with other names stays writable through them after the run; only a copy of
    // its bytes keeps the original as it was.
    if (original.links == 1 && files_.linkAt(sourceFd, folder_->fd(), storedName, ec))
        return;
    // Another file system, or links refused (protected hard links, no /proc): a copy
    // serves as well, at the cost of the bytes. It carries the page's owner, group, mode and
    // file capability, as a link would, so that undo need not take them from the manifest;
    // its owner can always read it.
    if (buffer_.empty())
        buffer_.resize(copyBufferBytes);
    FileStatus given = original;
    given.mode |= S_IRUSR;
    std::vector<ExtendedAttribute> capability;
    for (const ExtendedAttribute& attribute : attributes)
        if (attribute.name == capabilityAttribute)
            capability.push_back(attribute);
    makeBackup(files_, buffer_, sourceFd, pagePath, *folder_, storedName,
               {nullptr, &given, &capability});
    copiedSinceFlush_ = true;
}

// The page as undo is to find it: its directory's real path, which the descriptor gives.
std::string StoredRunJournal::realPathOfPage(int dirFd, const std::string& pagePath) {
    const std::string directory = manifest_->realPathOf(dirFd);
    if (directory.empty())
        return absolutePath(pagePath);
    return (directory == "/" ? "" : directory) + "/" + pagePath.substr(pagePath.rfind('/') + 1);
}

void StoredRunJournal::closeManifest() {
    try {
        if (manifest_)
            manifest_->file().close();
    } catch (const RunFailure&) {
    }
    manifest_.reset();
}

} // namespace wendrix
