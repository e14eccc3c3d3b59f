#include "wendrix/pass/BackupBeside.h"

#include "wendrix/fs/ContentHash.h"
#include "wendrix/fs/FileBytes.h"
#include "wendrix/fs/PutInPlace.h"
#include "wendrix/pass/BackupSuffix.h"
#include "wendrix/seam/BackupMessages.h"
#include "wendrix/seam/RunError.h"
#include "wendrix/seam/RunJournal.h"
#include "wendrix/seam/ShownText.h"

#include <sys/stat.h>

namespace wendrix {

namespace {

RunFailure heldBy(const std::string& path, messages::BackupNameHolder holder) {
    return RunFailure(
        {PathFileAccessError, shownText(path) + ": " + messages::backupNameHeld(holder)});
}

// What the backup's name holds now, open without following a link: nothing, or an earlier
// backup that the rename may replace. Throws for anything else.
std::unique_ptr<OpenedFile> openEarlier(FileOps& files, const OpenedDirectory& dir,
                                        const std::string& name, uid_t owner) {
    using messages::BackupNameHolder;
    const std::string path = dir.pathOf(name);
    FileStatus status;
    std::error_code ec;
    if (!files.statusAt(dir.fd(), name, status, ec)) {
        if (ec == std::errc::no_such_file_or_directory)
            return nullptr;
        throw RunFailure(runErrorFrom(ec, path));
    }
    if (S_ISLNK(status.mode))
        throw heldBy(path, BackupNameHolder::Link);
    if (S_ISDIR(status.mode))
        throw heldBy(path, BackupNameHolder::Directory);
    if (!S_ISREG(status.mode))
        throw heldBy(path, BackupNameHolder::NoRegularFile);
    if (status.owner != owner)
        throw heldBy(path, BackupNameHolder::OtherOwner);
    auto earlier = std::make_unique<OpenedFile>(files, dir, name);
    // Another file put in its place between the look and the open is taken for what it is.
    if (earlier->status().identity != status.identity)
        throw heldBy(path, BackupNameHolder::Swapped);
    return earlier;
}

// Every byte of the page into the backup, hashed as undo will know it.
std::string copyBytes(FileOps& files, std::span<char> buffer, const OpenedFile& page,
                      CreatedFile& backup) {
    ContentHash hash;
    readAll(files, buffer, page.fd(), page.path(), [&](std::string_view bytes) {
        hash.update(bytes);
        backup.write(bytes.data(), bytes.size());
    });
    return hash.hex();
}

// The page's metadata, its time last: a later write would move it again.
void giveMetadata(FileOps& files, CreatedFile& backup, const BackupSource& source) {
    applyMetadata(files, backup, source.original, source.attributes);
    std::error_code ec;
    if (!files.setModificationTime(backup.fd(), source.original.modified, ec))
        throw RunFailure(runErrorFrom(ec, backup.path()));
}

} // namespace

BackupBeside makeBackupBeside(RunContext& run, std::span<char> buffer, const BackupSource& source,
                              const std::string& suffix, std::optional<std::size_t> pageEntry) {
    // A run prepared first never gets here: its suffix was checked.
    if (const std::string refusal = backupSuffixRefusal(suffix, {}); !refusal.empty())
        throw RunFailure({ownMessage, refusal});
    BackupBeside backup;
    backup.name = source.page.name() + suffix;
    const std::string path = source.dir.pathOf(backup.name);
    const std::unique_ptr<OpenedFile> earlier =
        openEarlier(run.files, source.dir, backup.name, source.original.owner);
    backup.file = std::make_unique<CreatedFile>(run.files, source.dir, "." + backup.name + ".",
                                                path, run.ledger());
    const std::string hash = copyBytes(run.files, buffer, source.page, *backup.file);
    giveMetadata(run.files, *backup.file, source);
    backup.written = backup.file->status();
    backup.file->close(); // where closing reports a failed write, the backup is incomplete
    PlacedBackup placed;
    placed.pageEntry = pageEntry.value_or(0);
    placed.path = path;
    placed.dirFd = source.dir.fd();
    if (earlier) {
        backup.earlier = earlier->status();
        placed.earlierFd = earlier->fd();
        placed.earlier = *backup.earlier;
        placed.earlierAttributes = attributesOf(run.files, earlier->fd(), path);
    }
    const FileStatus& written = backup.written;
    placed.written = {written.size, written.modified, written.identity, hash};
    if (run.journal && pageEntry)
        backup.journalEntry = run.journal->keepBackup(placed);
    return backup;
}

void putBackupInPlace(FileOps& files, BackupBeside& backup) {
    CreatedFile& file = *backup.file;
    if (backup.earlier) {
        putInPlace(files, file, backup.name, file.path(), *backup.earlier);
        return;
    }
    // Nothing had the name: whatever has it now was put there since, and stays.
    std::error_code ec;
    if (!files.renameNoReplaceAt(file.dirFd(), file.name(), file.dirFd(), backup.name, ec))
        throw RunFailure(runErrorFrom(ec, file.path()));
    file.keep();
}

} // namespace wendrix
