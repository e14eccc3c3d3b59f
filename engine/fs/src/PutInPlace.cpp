/*
 * Puts a finished temporary copy in the place of an existing file by a rename within one
 * directory, once a fresh look shows the file to be still the one expected. Backups are built
 * likewise: written under a temporary name and renamed when complete. Mode, owner and attributes
 * go onto a copy through its descriptor, so they must be applied before it is closed. Failures
 * leave as RunFailure, and a copy on which keep() was not called is removed by its destructor.
 */
#include "wendrix/fs/PutInPlace.h"

#include "wendrix/seam/Messages.h"
#include "wendrix/seam/RunError.h"
#include "wendrix/seam/ShownText.h"

namespace wendrix {

std::vector<ExtendedAttribute> attributesOf(FileOps& files, int fd, const std::string& path) {
    std::vector<ExtendedAttribute> attributes;
    std::error_code ec;
    if (!files.listAttributes(fd, attributes, ec))
        throw RunFailure(runErrorFrom(ec, path));
    return attributes;
}

void applyMetadata(FileOps& files, CreatedFile& copy, const FileStatus& original,
                   const std::vector<ExtendedAttribute>& attributes) {
    std::error_code ec;
    if (!files.applyModeAndOwner(copy.fd(), original, ec)) {
        // The copy is looked at again to tell what failed: the note about the owner is added only
        // where owner or group really differ from the original's. That look has its own error
        // code, so the first failure is the one reported.
        RunError error = runErrorFrom(ec, copy.path());
        FileStatus now;
        std::error_code ignored;
        if (files.status(copy.fd(), now, ignored) &&
            (now.owner != original.owner || now.group != original.group))
            error.description.append(" (").append(messages::ownerNotKept()).append(")");
        throw RunFailure(std::move(error));
    }
    // After the mode: an access ACL carries the group bits of the mode with it.
    for (const ExtendedAttribute& attribute : attributes)
        if (!files.setAttribute(copy.fd(), attribute, ec)) {
            RunError error = runErrorFrom(ec, copy.path());
            error.description.append(" (")
                .append(messages::attributeNotKept(attribute.name))
                .append(")");
            throw RunFailure(std::move(error));
        }
}

namespace {

// The caller must fetch now just before this call. keep() comes after the rename succeeded; a
// throw before it leaves the temporary copy to be removed.
void renameIfUnchanged(FileOps& files, CreatedFile& copy, const std::string& name,
                       const std::string& path, const FileStatus& now, const FileStatus& expected) {
    if (!sameFileUnchanged(now, expected))
        throw RunFailure(
            {PathFileAccessError, shownText(path) + ": " + messages::pageChangedDuringRun()});
    std::error_code ec;
    if (!files.renameAt(copy.dirFd(), copy.name(), copy.dirFd(), name, ec))
        throw RunFailure(runErrorFrom(ec, path));
    copy.keep();
}

} // namespace

void putInPlace(FileOps& files, CreatedFile& copy, const std::string& name, const std::string& path,
                const FileStatus& expected) {
    copy.close(); // where closing reports a failed write, the copy is incomplete
    std::error_code ec;
    FileStatus now;
    if (!files.statusAt(copy.dirFd(), name, now, ec))
        throw RunFailure(runErrorFrom(ec, path));
    renameIfUnchanged(files, copy, name, path, now, expected);
}

// Returns a descriptor of the replaced file, which the caller must close, or -1 where none could
// be opened. Opened before the rename, it still reaches the old content after the name has gone to
// the copy.
int putInPlaceHolding(FileOps& files, CreatedFile& copy, const std::string& name,
                      const std::string& path, const FileStatus& expected) {
    copy.close();
    std::error_code ec;
    const int held = files.openForReadingAt(copy.dirFd(), name, ec);
    if (held < 0) { // a link or no file at all: told as the plain way tells it
        putInPlace(files, copy, name, path, expected);
        return -1;
    }
    try {
        FileStatus now;
        if (!files.status(held, now, ec))
            throw RunFailure(runErrorFrom(ec, path));
        renameIfUnchanged(files, copy, name, path, now, expected);
    } catch (const RunFailure&) {
        // No descriptor reaches the caller on a failure, so it is closed here.
        std::error_code ignored;
        files.close(held, ignored);
        throw;
    }
    return held;
}

// Holds one directory at a time: asking for another releases the first before locking. Only the
// descriptor's number is kept, so the directory must stay open until release().
void ReplacingLock::hold(const OpenedDirectory& dir) {
    if (held_ == dir.fd())
        return;
    release();
    std::error_code ec;
    if (!files_.lock(dir.fd(), FileLock::Exclusive, ec))
        throw RunFailure(runErrorFrom(ec, dir.path()));
    held_ = dir.fd();
}

void ReplacingLock::release() {
    if (held_ < 0)
        return;
    std::error_code ignored;
    files_.lock(held_, FileLock::Unlock, ignored);
    held_ = -1;
}

void makeBackup(FileOps& files, std::span<char> buffer, int source, const std::string& sourcePath,
                const OpenedDirectory& dir, const std::string& backupName,
                const BackupOptions& options) {
    CreatedFile backup(files, dir, "." + backupName + ".", dir.pathOf(backupName), options.ledger);
    std::uint64_t offset = 0;
    for (;;) {
        std::error_code ec;
        // Short reads are fine, as the offset grows by what was got: 10 bytes through a buffer of
        // 4 come as 4, 4 and 2 from offsets 0, 4 and 8, and the 0 at offset 10 ends the loop. The
        // buffer must not be empty.
        const std::ptrdiff_t got = files.readAt(source, buffer.data(), buffer.size(), offset, ec);
        if (got < 0)
            throw RunFailure(runErrorFrom(ec, sourcePath));
        if (got == 0)
            break;
        backup.write(buffer.data(), static_cast<std::size_t>(got));
        offset += static_cast<std::uint64_t>(got);
    }
    if (options.metadata)
        applyMetadata(files, backup, *options.metadata,
                      options.attributes ? *options.attributes : std::vector<ExtendedAttribute>());
    // Closed before the rename, so that a write failure reported only now cannot replace an
    // earlier backup of that name.
    backup.close();
    std::error_code ec;
    if (!files.renameAt(dir.fd(), backup.name(), dir.fd(), backupName, ec))
        throw RunFailure(runErrorFrom(ec, dir.pathOf(backupName)));
    backup.keep();
}

} // namespace wendrix
