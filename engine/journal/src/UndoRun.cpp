#include "wendrix/journal/UndoRun.h"

#include "wendrix/fs/FileBytes.h"
#include "wendrix/fs/Paths.h"
#include "wendrix/fs/PutInPlace.h"
#include "wendrix/fs/ScopedFiles.h"
#include "wendrix/journal/DescriptorCloser.h"
#include "wendrix/journal/JournalFolders.h"
#include "wendrix/journal/LedgerFile.h"
#include "wendrix/journal/LeftoverCopies.h"
#include "wendrix/journal/RestoredMetadata.h"
#include "wendrix/journal/RunFolders.h"
#include "wendrix/journal/UndoMarks.h"
#include "wendrix/seam/JournalMessages.h"
#include "wendrix/seam/ShownText.h"

#include <algorithm>
#include <memory>
#include <set>
#include <sys/stat.h>

namespace wendrix {

namespace {

constexpr std::size_t bufferBytes = 1 << 20;

enum class PageNow { AsTheRunLeftIt, AsBeforeTheRun, Changed };

bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

std::string parentOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The undo's log: the copies it makes beside the pages, named before each is made, and
// each page as soon as it is back. Made with the first copy.
class UndoLog : public CopyLedger {
public:
    UndoLog(FileOps& files, const OpenedDirectory& folder) : files_(files), folder_(folder) {}

    std::vector<std::string> begin(const std::string&) override { return {}; }
    void naming(int dirFd, const std::string& name) override {
        if (directory_ && dirFd == directory_->fd())
            log().append(copyRecord(directory_->path(), name));
        else
            log().naming(dirFd, name);
    }
    // The directory the copies are made in next, opened by its real path from the root:
    // the path it was opened by is the one a copy's record names.
    void copiesIn(const std::shared_ptr<OpenedDirectory>& dir) { directory_ = dir; }
    void made(const std::string& name, const FileStatus& file) override { log().made(name, file); }
    void putBack(std::size_t entry) {
        log().append(undoneRecord(entry));
        entries_.insert(entry);
    }

    // The marks join the folder's, and the log goes; where that fails the log stays, its
    // marks counting all the same.
    void finish() {
        if (!log_)
            return;
        log_.reset();
        keepUndoneMarks(files_, folder_, entries_);
        std::error_code ec;
        if (!files_.removeAt(folder_.fd(), undoingLogName, ec))
            throw RunFailure(runErrorFrom(ec, folder_.pathOf(undoingLogName)));
    }

private:
    LedgerFile& log() {
        if (!log_)
            log_ = std::make_unique<LedgerFile>(files_,
                                                startJournalFile(files_, folder_, undoingLogName));
        return *log_;
    }

    FileOps& files_;
    const OpenedDirectory& folder_;
    std::unique_ptr<LedgerFile> log_;
    std::set<std::size_t> entries_;
    std::shared_ptr<OpenedDirectory> directory_;
};

class RunUndo {
public:
    RunUndo(FileOps& files, const StoredRun& run, UndoResult& result)
        : files_(files), run_(run), result_(result), log_(files, *run.folder),
          buffer_(bufferBytes) {}

    void undo() {
        const std::vector<JournalPage>& pages = run_.manifest.pages;
        for (auto page = pages.rbegin(); page != pages.rend(); ++page) {
            if (run_.undone.contains(page->entry)) {
                ++result_.restored;
                continue;
            }
            try {
                undoPage(*page);
            } catch (const RunFailure& failure) {
                result_.failures.push_back(failure.error());
            }
        }
        putInPlace();
        std::reverse(result_.changedSince.begin(), result_.changedSince.end());
        try {
            log_.finish();
        } catch (const RunFailure& failure) {
            result_.failures.push_back(failure.error());
        }
    }

private:
    void undoPage(const JournalPage& page) {
        if (page.kind == JournalFile::Made) {
            undoMade(page);
            return;
        }
        if (!isPlainName(page.storedName))
            throw RunFailure({PathFileAccessError, shownText(page.path) + ": " +
                                                       messages::keptOriginalOutsideRunFolder()});
        const std::shared_ptr<OpenedDirectory> dir = openPageDirectory(page);
        const std::string name = page.path.substr(page.path.rfind('/') + 1);
        std::unique_ptr<OpenedFile> current;
        if (dir)
            current = openPage(*dir, name);
        const FileStatus now = current ? current->status() : FileStatus();
        if (!current || !S_ISREG(now.mode)) {
            result_.changedSince.push_back(page.path);
            return;
        }
        switch (compare(page, *current, now)) {
        case PageNow::AsBeforeTheRun:
            ++result_.restored;
            return;
        case PageNow::Changed:
            result_.changedSince.push_back(page.path);
            return;
        case PageNow::AsTheRunLeftIt:
            putBack(page, dir, name, now);
        }
    }

    // A file the run made, removed where it still holds what the run wrote; gone, it is as
    // before the run.
    void undoMade(const JournalPage& page) {
        const std::shared_ptr<OpenedDirectory> dir = openPageDirectory(page);
        const std::string name = page.path.substr(page.path.rfind('/') + 1);
        if (!dir || !entryExists(files_, dir->fd(), name)) {
            ++result_.restored;
            return;
        }
        const std::unique_ptr<OpenedFile> current = openPage(*dir, name);
        const FileStatus now = current ? current->status() : FileStatus();
        if (!current || !S_ISREG(now.mode) || now.size != page.written.size ||
            contentHashOf(files_, buffer_, current->fd(), current->path(), now.size) !=
                page.written.hash) {
            result_.changedSince.push_back(page.path);
            return;
        }
        ReplacingLock replacing(files_); // as a run takes it
        replacing.hold(*dir);
        FileStatus named;
        std::error_code ec;
        if (!files_.statusAt(dir->fd(), name, named, ec) || !sameFileUnchanged(named, now)) {
            result_.changedSince.push_back(page.path);
            return;
        }
        if (!files_.removeAt(dir->fd(), name, ec))
            throw RunFailure(runErrorFrom(ec, page.path));
        log_.putBack(page.entry);
        ++result_.restored;
        ++result_.putBack;
        if (!files_.syncDirectory(dir->fd(), ec))
            result_.failures.push_back(runErrorFrom(ec, dir->path()));
    }

    // The page's directory, reached from the root without a link and inside the directory
    // the record names; empty when it is gone, and the page with it.
    std::shared_ptr<OpenedDirectory> openPageDirectory(const JournalPage& page) {
        const std::string parent = parentOf(page.path);
        // A run's pages come directory by directory: the last one opened serves again.
        if (lastDirectory_ && parent == lastParent_)
            return lastDirectory_;
        const bool inside = page.within.starts_with('/') && page.path.starts_with('/') &&
                            isWithin(parent, page.within) &&
                            isPlainName(page.path.substr(page.path.rfind('/') + 1));
        std::error_code ec;
        std::unique_ptr<OpenedDirectory> dir =
            inside ? openRealDirectory(files_, parent, ec) : nullptr;
        if (!dir && (!inside || ec != std::errc::no_such_file_or_directory))
            throw RunFailure(
                {PathFileAccessError,
                 shownText(page.path) + ": " + messages::pageOutsideItsDirectory(page.within)});
        lastParent_ = parent;
        lastDirectory_ = std::shared_ptr<OpenedDirectory>(std::move(dir));
        log_.copiesIn(lastDirectory_);
        return lastDirectory_;
    }

    // The page open for reading; nothing where it is gone or a link took its name. Whatever
    // else took it is opened without waiting and told apart by its status.
    std::unique_ptr<OpenedFile> openPage(const OpenedDirectory& dir, const std::string& name) {
        try {
            return std::make_unique<OpenedFile>(files_, dir, name);
        } catch (const RunFailure&) {
            if (!isRegularFile(dir, name))
                return nullptr;
            throw;
        }
    }

    // False when the page is gone or something else took its name.
    bool isRegularFile(const OpenedDirectory& dir, const std::string& name) {
        FileStatus status;
        std::error_code ec;
        if (files_.statusAt(dir.fd(), name, status, ec))
            return S_ISREG(status.mode);
        if (ec == std::errc::no_such_file_or_directory)
            return false;
        throw RunFailure(runErrorFrom(ec, dir.pathOf(name)));
    }

    PageNow compare(const JournalPage& page, const OpenedFile& current, const FileStatus& now) {
        const bool sizeAsWritten = now.size == page.written.size;
        if (!sizeAsWritten && now.size != page.original.size)
            return PageNow::Changed;
        const std::string hash =
            contentHashOf(files_, buffer_, current.fd(), current.path(), now.size);
        if (sizeAsWritten && hash == page.written.hash)
            return PageNow::AsTheRunLeftIt;
        if (now.size == page.original.size && hash == hashOfOriginal(page))
            return PageNow::AsBeforeTheRun;
        return PageNow::Changed;
    }

    std::string hashOfOriginal(const JournalPage& page) {
        const KeptOriginal kept = openOriginal(page);
        return contentHashOf(files_, buffer_, kept.file->fd(), kept.file->path(), kept.status.size);
    }

    // The original as the run kept it. A kept link is the original's own file: one that
    // was written to since (through another name or a descriptor left open) is no longer it.
    struct KeptOriginal {
        std::unique_ptr<OpenedFile> file;
        FileStatus status;
    };
    KeptOriginal openOriginal(const JournalPage& page) {
        auto stored = std::make_unique<OpenedFile>(files_, *run_.folder, page.storedName);
        const FileStatus kept = stored->status();
        const bool linked = kept.identity == page.original.identity;
        if (!S_ISREG(kept.mode) || kept.size != page.original.size ||
            (linked && !sameFileUnchanged(kept, page.original)))
            throw RunFailure({PathFileAccessError,
                              shownText(page.path) + ": " + messages::keptOriginalChanged()});
        return {std::move(stored), kept};
    }

    // The page's original in a complete copy beside it, which waits in the batch to be put
    // in place.
    void putBack(const JournalPage& page, const std::shared_ptr<OpenedDirectory>& dirHeld,
                 const std::string& name, const FileStatus& now) {
        const OpenedDirectory& dir = *dirHeld;
        const KeptOriginal kept = openOriginal(page);
        const OpenedFile& stored = *kept.file;
        const FileStatus wanted = metadataToRestore(page.original, kept.status);
        const std::vector<ExtendedAttribute> attributes = attributesToRestore(
            page.attributes, holdsCapability(page.attributes)
                                 ? attributesOf(files_, stored.fd(), stored.path())
                                 : std::vector<ExtendedAttribute>());
        auto copy = std::make_unique<CreatedFile>(files_, dir, "." + name + ".", page.path, &log_);
        readAll(
            files_, buffer_, stored.fd(), stored.path(),
            [&copy](std::string_view bytes) { copy->write(bytes.data(), bytes.size()); },
            kept.status.size);
        // A copy that cannot be given the owner and group fails here, set-id bits and all.
        applyMetadata(files_, *copy, wanted, attributes);
        copy->close(); // a waiting copy holds no descriptor
        pendingBytes_ += copy->written();
        if (pending_.empty() || pending_.back().dir != dirHeld)
            ++pendingDirectories_;
        pending_.push_back({dirHeld, std::move(copy), name, &page, now});
        if (pending_.size() >= pagesPerBatch || pendingBytes_ >= bytesPerBatch ||
            pendingDirectories_ >= directoriesPerBatch)
            putInPlace();
    }

    // As a run saves its pages: the batch's copies flushed with one call for each file
    // system they lie on, then each renamed over its page, then each directory flushed. A
    // batch whose copies could not be flushed is not put in place, and none of it is marked.
    void putInPlace() {
        if (flushCopies())
            renameCopies();
        pending_.clear();
        pendingBytes_ = 0;
        pendingDirectories_ = 0;
    }

    bool flushCopies() {
        std::set<dev_t> flushed;
        const OpenedDirectory* last = nullptr;
        for (const Waiting& waiting : pending_) {
            if (waiting.dir.get() == last)
                continue;
            last = waiting.dir.get();
            FileStatus status;
            std::error_code ec;
            if (files_.status(last->fd(), status, ec) &&
                !flushed.insert(status.identity.device).second)
                continue;
            if (ec || !files_.syncFileSystem(last->fd(), ec)) {
                result_.failures.push_back(runErrorFrom(ec, last->path()));
                return false;
            }
        }
        return true;
    }

    // Each page's run copy is held open across its rename and let go beside the undo: that
    // rename takes the copy's last name, and freeing it is most of what the rename costs.
    void renameCopies() {
        std::vector<std::shared_ptr<OpenedDirectory>> touched;
        ReplacingLock replacing(files_); // as a run takes it
        for (Waiting& waiting : pending_) {
            try {
                replacing.hold(*waiting.dir);
                closer_.close(putInPlaceHolding(files_, *waiting.copy, waiting.name,
                                                waiting.page->path, waiting.now));
                log_.putBack(waiting.page->entry);
                ++result_.restored;
                ++result_.putBack;
                if (touched.empty() || touched.back() != waiting.dir)
                    touched.push_back(waiting.dir);
            } catch (const RunFailure& failure) {
                result_.failures.push_back(failure.error());
            }
        }
        replacing.release();
        for (const std::shared_ptr<OpenedDirectory>& dir : touched) {
            std::error_code ec;
            if (!files_.syncDirectory(dir->fd(), ec))
                result_.failures.push_back(runErrorFrom(ec, dir->path()));
        }
    }

    struct Waiting {
        std::shared_ptr<OpenedDirectory> dir;
        std::unique_ptr<CreatedFile> copy;
        std::string name;
        const JournalPage* page;
        FileStatus now;
    };
    // As many as the pass's; each directory of the batch is held open, so few enough of
    // those that the descriptors never run out.
    static constexpr std::size_t pagesPerBatch = 4096;
    static constexpr std::uint64_t bytesPerBatch = 256ULL << 20;
    static constexpr std::size_t directoriesPerBatch = 256;

    FileOps& files_;
    const StoredRun& run_;
    UndoResult& result_;
    UndoLog log_;
    std::vector<char> buffer_;
    std::vector<Waiting> pending_;
    std::uint64_t pendingBytes_ = 0;
    std::size_t pendingDirectories_ = 0;
    std::string lastParent_;
    std::shared_ptr<OpenedDirectory> lastDirectory_;
    DescriptorCloser closer_; // last: it waits for its descriptors before the rest goes
};

// The run to undo, its folder locked before it is read: a run that is live or an undo at
// work on it could still write more.
std::optional<StoredRun> runToUndo(FileOps& files, const OpenedDirectory& runs,
                                   std::optional<int> number, UndoResult& result) {
    const std::optional<int> chosen = number ? number : nextRunNumberToUndo(files, runs);
    if (!chosen) {
        result.runsLeftAlone = lastRunNumber(files, runs).has_value();
        return std::nullopt;
    }
    result.run.number = *chosen;
    result.status = UndoStatus::NoSuchRun;
    std::unique_ptr<OpenedDirectory> folder =
        openJournalFolder(files, runs, std::to_string(*chosen), Missing::Leave);
    if (!folder)
        return std::nullopt;
    if (!lockFolder(files, *folder, FileLock::ExclusiveIfFree)) {
        result.status = UndoStatus::InUse;
        return std::nullopt;
    }
    if (entryExists(files, folder->fd(), undoingLogName))
        removeCopiesOfRun(files, *folder); // an undo of it was killed since the clean-up
    std::optional<StoredRun> run = readRun(files, std::move(folder), *chosen);
    if (run)
        result.run = recordOf(*run);
    return run;
}

void keepWhetherPutBack(FileOps& files, const OpenedDirectory& folder, UndoResult& result) {
    try {
        markWhetherPutBack(files, folder, result.putBack > 0);
    } catch (const RunFailure& failure) {
        result.failures.push_back(failure.error());
    }
}

UndoStatus statusOf(const UndoResult& result) {
    if (!result.failures.empty())
        return UndoStatus::Incomplete;
    return result.putBack > 0 ? UndoStatus::Undone : UndoStatus::NothingPutBack;
}

} // namespace

UndoResult undoRun(FileOps& files, const std::string& runsDirectory, std::optional<int> number,
                   const UndoStarting& starting) {
    UndoResult result;
    try {
        const std::unique_ptr<OpenedDirectory> runs =
            openRunsDirectory(files, runsDirectory, Missing::Leave);
        if (!runs)
            return result;
        lockFolder(files, *runs, FileLock::Shared);
        result.notes = removeLeftoverCopies(files, *runs);
        const std::optional<StoredRun> run = runToUndo(files, *runs, number, result);
        if (!run)
            return result;
        if (result.run.undone) {
            result.status = UndoStatus::AlreadyUndone;
            return result;
        }
        if (starting)
            starting(result.run);
        RunUndo(files, *run, result).undo();
        keepWhetherPutBack(files, *run->folder, result);
        result.status = statusOf(result);
    } catch (const RunFailure& failure) {
        result.status = UndoStatus::JournalUnusable;
        result.failures.push_back(failure.error());
    }
    return result;
}

std::vector<std::string> undoMessages(const UndoResult& result) {
    std::vector<std::string> shown;
    switch (result.status) {
    case UndoStatus::NothingToUndo:
        return {result.runsLeftAlone ? messages::noRunLeftToUndo() : messages::nothingToUndo()};
    case UndoStatus::NoSuchRun:
        return {messages::noSuchRun(result.run.number)};
    case UndoStatus::AlreadyUndone:
        return {messages::runAlreadyUndone(result.run.number)};
    case UndoStatus::InUse:
        return {messages::runInUse(result.run.number)};
    case UndoStatus::JournalUnusable:
        break;
    case UndoStatus::NothingPutBack:
        shown.push_back(messages::nothingPutBack(result.run.number));
        break;
    case UndoStatus::Undone:
    case UndoStatus::Incomplete:
        shown.push_back(messages::pagesRestored(result.restored));
        break;
    }
    if (!result.changedSince.empty())
        shown.push_back(messages::changedSinceRun(result.changedSince));
    for (const RunError& failure : result.failures)
        shown.push_back(failure.message());
    return shown;
}

} // namespace wendrix
