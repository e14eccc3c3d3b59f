#include "wendrix/journal/UndoRun.h"

#include "BackupUndo.h"
#include "UndoLog.h"
#include "UndoSteps.h"
#include "wendrix/fs/FileBytes.h"
#include "wendrix/fs/PutInPlace.h"
#include "wendrix/fs/ScopedFiles.h"
#include "wendrix/journal/DescriptorCloser.h"
#include "wendrix/journal/JournalFolders.h"
#include "wendrix/journal/LeftoverCopies.h"
#include "wendrix/journal/RunFolders.h"
#include "wendrix/journal/UndoMarks.h"
#include "wendrix/seam/BackupMessages.h"
#include "wendrix/seam/JournalMessages.h"
#include "wendrix/seam/ShownText.h"

#include <algorithm>
#include <memory>
#include <set>
#include <sys/stat.h>

namespace wendrix {

namespace {

constexpr std::size_t bufferBytes = 1 << 20;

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
                left_.insert(page->entry);
            }
        }
        putInPlace();
        std::reverse(result_.changedSince.begin(), result_.changedSince.end());
        undoBackups({files_, run_, log_, buffer_}, left_, result_);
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
        const std::string name = nameOf(page.path);
        std::unique_ptr<OpenedFile> current;
        if (dir)
            current = openCurrent(files_, *dir, name);
        const FileStatus now = current ? current->status() : FileStatus();
        const FileNow compared =
            current && S_ISREG(now.mode)
                ? compareFile(files_, buffer_, *current, now, page.written,
                              {page.original.size, [&] { return hashOfOriginal(page); }})
                : FileNow::Changed;
        switch (compared) {
        case FileNow::AsBeforeTheRun:
            ++result_.restored;
            return;
        case FileNow::Changed:
            result_.changedSince.push_back(page.path);
            left_.insert(page.entry);
            return;
        case FileNow::AsTheRunLeftIt:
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
        const std::unique_ptr<OpenedFile> current = openCurrent(files_, *dir, name);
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
    // A run's pages come directory by directory: the last one opened serves again.
    std::shared_ptr<OpenedDirectory> openPageDirectory(const JournalPage& page) {
        const std::string parent = parentOf(page.path);
        if (lastDirectory_ && parent == lastParent_)
            return lastDirectory_;
        std::unique_ptr<OpenedDirectory> dir =
            openRecordedDirectory(files_, page.path, page.within);
        lastParent_ = parent;
        lastDirectory_ = std::shared_ptr<OpenedDirectory>(std::move(dir));
        log_.copiesIn(lastDirectory_);
        return lastDirectory_;
    }

    std::string hashOfOriginal(const JournalPage& page) {
        return hashOfKept(files_, buffer_, openOriginal(page));
    }

    KeptOriginal openOriginal(const JournalPage& page) {
        return openKept(files_, *run_.folder, page.storedName, page.original, page.path);
    }

    // The page's original in a complete copy beside it, which waits in the batch to be put
    // in place.
    void putBack(const JournalPage& page, const std::shared_ptr<OpenedDirectory>& dirHeld,
                 const std::string& name, const FileStatus& now) {
        std::unique_ptr<CreatedFile> copy =
            copyOfKept(files_, buffer_, *dirHeld, page.path, openOriginal(page),
                       {page.original, page.attributes}, &log_);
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
                for (const Waiting& left : pending_)
                    left_.insert(left.page->entry);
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
                left_.insert(waiting.page->entry);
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
    std::set<std::size_t> left_; // pages left as the run left them, and so their backups
    DescriptorCloser closer_;    // last: it waits for its descriptors before the rest goes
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

namespace {

// What became of the run's backups, said after its pages.
std::string backupsTakenBack(const UndoResult& result) {
    std::string said;
    if (result.backupsRemoved > 0)
        said.append(" ").append(messages::backupsRemoved(result.backupsRemoved));
    if (result.backupsPutBack > 0)
        said.append(" ").append(messages::earlierBackupsPutBack(result.backupsPutBack));
    return said;
}

} // namespace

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
        shown.push_back(messages::pagesRestored(result.restored) + backupsTakenBack(result));
        break;
    }
    if (!result.changedSince.empty())
        shown.push_back(messages::changedSinceRun(result.changedSince));
    if (!result.backupsChangedSince.empty())
        shown.push_back(messages::backupsChangedSinceRun(result.backupsChangedSince));
    for (const RunError& failure : result.failures)
        shown.push_back(failure.message());
    return shown;
}

} // namespace wendrix
