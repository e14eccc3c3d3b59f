/*
 * Takes back the backups of one run in two phases. undoBackups hands each backup still due to
 * BackupsUndo::undo, which compares the file now at its name with what the run wrote and with what
 * stood there before. A backup made under a free name is removed at once, while one that replaced
 * a file gets a copy of the earlier file queued in pending_. putEarlierBack then flushes the
 * queued copies and renames them, and syncDirectories comes last, over the directories both phases
 * changed. Failures and files changed since are gathered in the UndoResult.
 */
#include "BackupUndo.h"

#include "UndoSteps.h"
#include "wendrix/fs/PutInPlace.h"
#include "wendrix/seam/JournalMessages.h"
#include "wendrix/seam/Messages.h"
#include "wendrix/seam/RunError.h"
#include "wendrix/seam/ShownText.h"

#include <memory>
#include <sys/stat.h>

namespace wendrix {

namespace {

RunFailure changedDuringUndo(const std::string& path) {
    return RunFailure(
        {PathFileAccessError, shownText(path) + ": " + messages::pageChangedDuringRun()});
}

class BackupsUndo {
public:
    BackupsUndo(const UndoWork& work, UndoResult& result) : work_(work), result_(result) {}

    // The names come from the manifest and are used inside opened directories, so both must be
    // plain names before anything is opened. What stops this one backup is thrown as RunFailure; a
    // file changed since is only listed in the result.
    void undo(const JournalBackup& backup) {
        if (!isPlainName(nameOf(backup.path)) ||
            (!backup.storedName.empty() && !isPlainName(backup.storedName)))
            throw RunFailure({PathFileAccessError, shownText(backup.path) + ": " +
                                                       messages::keptOriginalOutsideRunFolder()});
        const std::shared_ptr<OpenedDirectory> dir = directoryOf(backup);
        // A null directory counts as a missing file: the backup is listed as changed since if an
        // earlier file was kept for it, and otherwise nothing is left to take back.
        const std::unique_ptr<OpenedFile> current =
            dir ? openCurrent(work_.files, *dir, nameOf(backup.path)) : nullptr;
        const FileStatus now = current ? current->status() : FileStatus();
        if (!current || !S_ISREG(now.mode)) {
            // Gone, or something else in its place: as before where the name held nothing.
            if (!backup.storedName.empty())
                result_.backupsChangedSince.push_back(backup.path);
            return;
        }
        switch (
            compareFile(work_.files, work_.buffer, *current, now, backup.written, before(backup))) {
        case FileNow::AsBeforeTheRun:
            return;
        case FileNow::Changed:
            result_.backupsChangedSince.push_back(backup.path);
            return;
        case FileNow::AsTheRunLeftIt:
            if (backup.storedName.empty())
                remove(backup, dir, now);
            else
                prepareEarlier(backup, dir, now);
        }
    }

    // The earlier files' copies, flushed with one call for each file system, then renamed.
    void putEarlierBack() {
        // After a failed flush no copy is renamed, so that no name comes to lead to a file whose
        // bytes may not have reached the disk.
        if (!flushCopies())
            return;
        ReplacingLock replacing(work_.files); // as a run takes it
        for (Waiting& waiting : pending_) {
            try {
                replacing.hold(*waiting.dir);
                putInPlace(work_.files, *waiting.copy, nameOf(waiting.backup->path),
                           waiting.backup->path, waiting.now);
                // Marked only after the rename went through; a file that could not be put back is
                // reported as a failure and stays unmarked.
                marked(waiting.backup->entry, waiting.dir);
                ++result_.backupsPutBack;
            } catch (const RunFailure& failure) {
                result_.failures.push_back(failure.error());
            }
        }
    }

    void syncDirectories() {
        for (const std::shared_ptr<OpenedDirectory>& dir : touched_) {
            std::error_code ec;
            if (!work_.files.syncDirectory(dir->fd(), ec))
                result_.failures.push_back(runErrorFrom(ec, dir->path()));
        }
    }

private:
    struct Waiting {
        std::shared_ptr<OpenedDirectory> dir;
        std::unique_ptr<CreatedFile> copy;
        // Points into the run's manifest, whose backups must not move while copies wait.
        const JournalBackup* backup;
        FileStatus now;
    };

    // Backups come directory by directory, as their pages: the last one opened serves again.
    std::shared_ptr<OpenedDirectory> directoryOf(const JournalBackup& backup) {
        // The directory is stored before the parent's name, so when opening throws, the old pair
        // still belongs together. A null directory is not reused: the next backup tries to open it
        // again.
        const std::string parent = parentOf(backup.path);
        if (lastDirectory_ && parent == lastParent_)
            return lastDirectory_;
        lastDirectory_ = openRecordedDirectory(work_.files, backup.path, backup.within);
        lastParent_ = parent;
        work_.log.copiesIn(lastDirectory_);
        return lastDirectory_;
    }

    BeforeTheRun before(const JournalBackup& backup) {
        if (backup.storedName.empty())
            return {};
        // The hash goes over as a function, so the kept original is read only if compareFile asks
        // for it. The function refers to backup and must not outlive it.
        return {backup.earlier.size, [this, &backup] {
                    return hashOfKept(work_.files, work_.buffer, openEarlier(backup));
                }};
    }

    KeptOriginal openEarlier(const JournalBackup& backup) {
        return openKept(work_.files, *work_.run.folder, backup.storedName, backup.earlier,
                        backup.path);
    }

    // Removed only while its name still leads to the file looked at.
    void remove(const JournalBackup& backup, const std::shared_ptr<OpenedDirectory>& held,
                const FileStatus& now) {
        const OpenedDirectory& dir = *held;
        ReplacingLock replacing(work_.files);
        replacing.hold(dir);
        const std::string name = nameOf(backup.path);
        FileStatus there;
        std::error_code ec;
        if (!work_.files.statusAt(dir.fd(), name, there, ec))
            throw RunFailure(runErrorFrom(ec, backup.path));
        // The bytes were compared before the lock was taken, so the name is looked at again: now
        // describes the file read then, there the one the name leads to at this moment.
        if (!sameFileUnchanged(there, now))
            throw changedDuringUndo(backup.path);
        if (!work_.files.removeAt(dir.fd(), name, ec))
            throw RunFailure(runErrorFrom(ec, backup.path));
        marked(backup.entry, held);
        ++result_.backupsRemoved;
    }

    void prepareEarlier(const JournalBackup& backup, const std::shared_ptr<OpenedDirectory>& dir,
                        const FileStatus& now) {
        std::unique_ptr<CreatedFile> copy =
            copyOfKept(work_.files, work_.buffer, *dir, backup.path, openEarlier(backup),
                       {backup.earlier, backup.attributes}, &work_.log);
        pending_.push_back({dir, std::move(copy), &backup, now});
    }

    bool flushCopies() {
        // Devices flushed so far: three copies in two directories of one device take a single
        // syncFileSystem call. A failed status leaves ec set, which skips the flush and reports
        // that error.
        std::set<dev_t> flushed;
        for (const Waiting& waiting : pending_) {
            FileStatus status;
            std::error_code ec;
            if (work_.files.status(waiting.dir->fd(), status, ec) &&
                !flushed.insert(status.identity.device).second)
                continue;
            if (ec || !work_.files.syncFileSystem(waiting.dir->fd(), ec)) {
                result_.failures.push_back(runErrorFrom(ec, waiting.dir->path()));
                return false;
            }
        }
        return true;
    }

    void marked(std::size_t entry, const std::shared_ptr<OpenedDirectory>& dir) {
        work_.log.putBack(entry);
        // Comparing with the last entry is enough while backups come directory by directory.
        // Removals in A and B followed by a rename in A give A, B, A, and A is merely synced
        // twice.
        if (touched_.empty() || touched_.back() != dir)
            touched_.push_back(dir);
    }

    const UndoWork& work_;
    UndoResult& result_;
    std::vector<Waiting> pending_;
    std::string lastParent_;
    std::shared_ptr<OpenedDirectory> lastDirectory_;
    std::vector<std::shared_ptr<OpenedDirectory>> touched_;
};

} // namespace

void undoBackups(const UndoWork& work, const std::set<std::size_t>& pagesLeft, UndoResult& result) {
    BackupsUndo undo(work, result);
    for (const JournalBackup& backup : work.run.manifest.backups) {
        if (work.run.undone.contains(backup.entry) || pagesLeft.contains(backup.pageEntry))
            continue;
        try {
            undo.undo(backup);
        } catch (const RunFailure& failure) {
            result.failures.push_back(failure.error());
        }
    }
    // Runs after the loop, when all copies are queued, so that one flush for each file system
    // covers them.
    undo.putEarlierBack();
    undo.syncDirectories();
}

} // namespace wendrix
