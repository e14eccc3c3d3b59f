/*
 * Removes copies that killed runs and undos left behind, going by the records they wrote before
 * making each one. removeLeftoverCopies walks the runs directory and handles numbered folders,
 * hidden unnumbered ones and the lists of runs without a journal. Each is touched only when its
 * lock is free, so a run still at work keeps its files. removeCopies does the deleting and
 * compares each file with its record first. Marks and logs change only after the copies are gone,
 * so a sweep that is itself killed can be repeated.
 */
#include "wendrix/journal/LeftoverCopies.h"

#include "wendrix/journal/JournalFolders.h"
#include "wendrix/journal/RunFolders.h"
#include "wendrix/journal/RunHistory.h"
#include "wendrix/journal/UndoMarks.h"
#include "wendrix/seam/JournalMessages.h"
#include "wendrix/seam/RunError.h"

#include <charconv>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace wendrix {

namespace {

// A directory that would not open stays here with a null dir, so its other copies do not try it
// again.
struct OpenedParent {
    std::unique_ptr<OpenedDirectory> dir;
    dev_t device = 0;
};

// "12" passes; "012", "12a" and a number too large for an int do not.
bool isRunNumber(const std::string& name) {
    int number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    return !name.empty() && name[0] != '0' && error == std::errc() &&
           end == name.data() + name.size();
}

// Without a made record (killed between the name and the file) the file can only be one
// the user made that no one has linked since, on the directory's own device.
bool asMade(const CopyInFlight& copy, const FileStatus& now, dev_t directoryDevice) {
    // A second link means the file has another name somewhere, so it is no longer just a leftover.
    if (!S_ISREG(now.mode) || now.links != 1)
        return false;
    // With a made record, device, inode and owner must all match; a different file put under the
    // same name since then stays.
    if (copy.identity)
        return now.identity == *copy.identity && now.owner == copy.owner;
    return now.owner == ::geteuid() && now.identity.device == directoryDevice;
}

// A lock that fails with an error counts as held, and the folder is left alone.
bool tryLock(FileOps& files, const OpenedDirectory& folder) {
    try {
        return lockFolder(files, folder, FileLock::ExclusiveIfFree);
    } catch (const RunFailure&) {
        return false;
    }
}

// A folder that cannot be opened is treated like a missing one, so it does not stop the sweep of
// the others.
std::unique_ptr<OpenedDirectory> openQuietly(FileOps& files, const OpenedDirectory& runs,
                                             const std::string& name) {
    try {
        return openJournalFolder(files, runs, name, Missing::Leave);
    } catch (const RunFailure&) {
        return nullptr;
    }
}

// A killed run's folder, when no one holds it.
void sweepRun(FileOps& files, const OpenedDirectory& runs, const std::string& name,
              std::vector<std::string>& notes) {
    const std::unique_ptr<OpenedDirectory> folder = openQuietly(files, runs, name);
    if (!folder)
        return;
    // Either file means the manifest's copies need no more sweeping.
    const bool ended = entryExists(files, folder->fd(), sizeName) ||
                       entryExists(files, folder->fd(), sweptMarkName);
    // An undo log is a reason to go on even for an ended run, since an undo can be killed long
    // after. The lock is tried last, only where there is work.
    if ((ended && !entryExists(files, folder->fd(), undoingLogName)) || !tryLock(files, *folder))
        return;
    const RemovedCopies removed = removeCopiesOfRun(files, *folder);
    if (removed.holdsNoPage)
        removeRunFolder(files, runs, name, *folder);
    // Cannot throw: isRunNumber has already read the same name as an int.
    const int number = std::stoi(name);
    if (removed.byRun > 0)
        notes.push_back(
            messages::leftoverCopiesRemoved(removed.byRun, messages::leftByRun(number)));
    if (removed.byUndo > 0)
        notes.push_back(
            messages::leftoverCopiesRemoved(removed.byUndo, messages::leftByUndo(number)));
}

// The list of copies of a run without a journal, when no one holds it.
std::int64_t sweepList(FileOps& files, const OpenedDirectory& runs, const std::string& name) {
    std::error_code ec;
    const int fd = files.openForReadingAt(runs.fd(), name, ec);
    if (fd < 0)
        return 0;
    std::int64_t removed = 0;
    // The lock belongs to this descriptor, which stays open while the list is read through another
    // one and removed.
    if (files.lock(fd, FileLock::ExclusiveIfFree, ec)) {
        if (const std::optional<std::string> bytes = readWholeFile(files, runs.fd(), name))
            removed = removeCopies(files, parseLog(*bytes).copies);
        // After the copies, so a kill in between leaves the list for the next sweep. A list that
        // could not be read goes too.
        files.removeAt(runs.fd(), name, ec);
    }
    files.close(fd, ec);
    return removed;
}

} // namespace

// Counts only files really removed; a copy already gone or replaced is passed over without an
// error.
std::int64_t removeCopies(FileOps& files, const std::vector<CopyInFlight>& copies) {
    std::map<std::string, OpenedParent> parents;
    std::int64_t removed = 0;
    for (const CopyInFlight& copy : copies) {
        // The directory is empty when its real path could not be found as the copy was named.
        if (copy.directory.empty())
            continue;
        // Each directory is opened once, however many copies it holds.
        auto [place, added] = parents.try_emplace(copy.directory);
        OpenedParent& parent = place->second;
        std::error_code ec;
        if (added) {
            parent.dir = openRealDirectory(files, copy.directory, ec);
            FileStatus status;
            if (parent.dir && files.status(parent.dir->fd(), status, ec))
                parent.device = status.identity.device;
        }
        FileStatus now;
        if (parent.dir && files.statusAt(parent.dir->fd(), copy.name, now, ec) &&
            asMade(copy, now, parent.device) && files.removeAt(parent.dir->fd(), copy.name, ec))
            ++removed;
    }
    return removed;
}

// Sweeps the run's own copies and those of a killed undo separately, since either may be there
// without the other. The caller must hold the folder's lock.
RemovedCopies removeCopiesOfRun(FileOps& files, const OpenedDirectory& folder) {
    RemovedCopies removed;
    if (!entryExists(files, folder.fd(), sizeName) &&
        !entryExists(files, folder.fd(), sweptMarkName)) {
        const std::optional<std::string> bytes = readWholeFile(files, folder.fd(), manifestName);
        const std::optional<Manifest> manifest = bytes ? parseManifest(*bytes) : std::nullopt;
        // A manifest with an end record leaves no copies to look for.
        if (manifest && !manifest->finished)
            removed.byRun = removeCopies(files, manifest->copies);
        // A damaged manifest is left alone: the originals may still be wanted by hand.
        removed.holdsNoPage = !bytes || (manifest && manifest->pages.empty());
        // Written after the removal; from then on the manifest is not read again for copies.
        try {
            writeJournalFile(files, folder, sweptMarkName, {});
        } catch (const RunFailure&) { // found again next time, and its copies gone by then
        }
    }
    if (const std::optional<std::string> log = readWholeFile(files, folder.fd(), undoingLogName)) {
        const LedgerLog killed = parseLog(*log);
        removed.byUndo = removeCopies(files, killed.copies);
        try {
            // The undone entries are saved before the log goes, so a kill in between loses none of
            // them.
            keepUndoneMarks(files, folder, killed.undone);
            std::error_code ec;
            files.removeAt(folder.fd(), undoingLogName, ec);
        } catch (const RunFailure&) { // the log stays, and its marks count
        }
    }
    return removed;
}

std::vector<std::string> removeLeftoverCopies(FileOps& files, const OpenedDirectory& runs) {
    std::vector<DirectoryEntry> entries;
    std::error_code ec;
    files.listDirectory(runs.fd(), entries, ec);
    std::vector<std::string> notes;
    std::int64_t withoutJournal = 0;
    for (const DirectoryEntry& entry : entries) {
        if (entry.kind == EntryKind::Directory && isRunNumber(entry.name)) {
            sweepRun(files, runs, entry.name, notes);
        } else if (entry.kind == EntryKind::Directory && entry.name.starts_with(newFolderPrefix)) {
            // A run killed before its folder took a number holds nothing else.
            const std::unique_ptr<OpenedDirectory> folder = openQuietly(files, runs, entry.name);
            // A new run locks its hidden folder just after making it. One caught in that gap is
            // removed here, and makeLockedFolder then makes another.
            if (folder && tryLock(files, *folder))
                removeRunFolder(files, runs, entry.name, *folder);
        } else if (entry.kind == EntryKind::RegularFile && entry.name.starts_with(copyListPrefix)) {
            withoutJournal += sweepList(files, runs, entry.name);
        }
    }
    // All lists share one note, as their runs have no number to name.
    if (withoutJournal > 0)
        notes.push_back(
            messages::leftoverCopiesRemoved(withoutJournal, messages::leftByRunWithoutJournal()));
    return notes;
}

std::vector<std::string> removeLeftoverCopies(FileOps& files, const std::string& runsPath) {
    const std::unique_ptr<OpenedDirectory> runs =
        openRunsDirectory(files, runsPath, Missing::Leave);
    if (!runs)
        return {};
    // A failure of this lock is not caught here, unlike those of the single folders.
    lockFolder(files, *runs, FileLock::Shared);
    return removeLeftoverCopies(files, *runs);
}

} // namespace wendrix
