/*
 * Takes one file through the steps of being put back, each step resting on the one before. The
 * recorded directory is opened only if the record's paths agree, then the file now there is opened
 * and compared by size and hash with what the run wrote and what it replaced. The kept original is
 * checked against its record before it is copied beside the file. Renaming that copy into place is
 * left to the caller, and failures come out as RunFailure.
 */
#include "UndoSteps.h"

#include "wendrix/fs/FileBytes.h"
#include "wendrix/fs/Paths.h"
#include "wendrix/fs/PutInPlace.h"
#include "wendrix/journal/JournalFolders.h"
#include "wendrix/journal/RestoredMetadata.h"
#include "wendrix/seam/JournalMessages.h"
#include "wendrix/seam/Messages.h"
#include "wendrix/seam/RunError.h"
#include "wendrix/seam/ShownText.h"

#include <sys/stat.h>

namespace wendrix {

bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// "/a/b.html" gives "/a", and "/b.html" gives "/" rather than an empty string.
std::string parentOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

std::unique_ptr<OpenedDirectory> openRecordedDirectory(FileOps& files, const std::string& path,
                                                       const std::string& within) {
    const std::string parent = parentOf(path);
    const bool inside = within.starts_with('/') && path.starts_with('/') &&
                        isWithin(parent, within) && isPlainName(nameOf(path));
    std::error_code ec;
    std::unique_ptr<OpenedDirectory> dir = inside ? openRealDirectory(files, parent, ec) : nullptr;
    // Only a directory that is missing gives null; a record that fails the checks, or an open that
    // failed in another way, throws. ec is still clear when nothing was opened, so inside is
    // tested first.
    if (!dir && (!inside || ec != std::errc::no_such_file_or_directory))
        throw RunFailure({PathFileAccessError,
                          shownText(path) + ": " + messages::pageOutsideItsDirectory(within)});
    return dir;
}

namespace {

// False when the file is gone or something else took its name.
bool isRegularFile(FileOps& files, const OpenedDirectory& dir, const std::string& name) {
    FileStatus status;
    std::error_code ec;
    if (files.statusAt(dir.fd(), name, status, ec))
        return S_ISREG(status.mode);
    if (ec == std::errc::no_such_file_or_directory)
        return false;
    throw RunFailure(runErrorFrom(ec, dir.pathOf(name)));
}

} // namespace

std::unique_ptr<OpenedFile> openCurrent(FileOps& files, const OpenedDirectory& dir,
                                        const std::string& name) {
    try {
        return std::make_unique<OpenedFile>(files, dir, name);
    } catch (const RunFailure&) {
        // The failed open is looked into afterwards: a name that is gone or no regular file gives
        // null, while a regular file that would not open passes on the first failure.
        if (!isRegularFile(files, dir, name))
            return nullptr;
        throw;
    }
}

FileNow compareFile(FileOps& files, std::span<char> buffer, const OpenedFile& current,
                    const FileStatus& now, const WrittenPage& written, const BeforeTheRun& before) {
    const bool sizeAsWritten = now.size == written.size;
    const bool sizeAsBefore = before.size && now.size == *before.size;
    // Sizes rule out most of the reading: with 120 bytes now, 100 written and 90 before, neither
    // file is read.
    if (!sizeAsWritten && !sizeAsBefore)
        return FileNow::Changed;
    const std::string hash = contentHashOf(files, buffer, current.fd(), current.path(), now.size);
    // Tested first, so where the run wrote the very bytes it found, the file counts as left by the
    // run. The hash is already a string here, so before.hash() may use the same buffer again.
    if (sizeAsWritten && hash == written.hash)
        return FileNow::AsTheRunLeftIt;
    if (sizeAsBefore && hash == before.hash())
        return FileNow::AsBeforeTheRun;
    return FileNow::Changed;
}

KeptOriginal openKept(FileOps& files, const OpenedDirectory& folder, const std::string& storedName,
                      const FileStatus& original, const std::string& shownPath) {
    auto stored = std::make_unique<OpenedFile>(files, folder, storedName);
    const FileStatus kept = stored->status();
    // The same identity means a hard link to the original inode, which must be unchanged since it
    // was recorded; a separate copy has its own identity and is held to its type and size only.
    const bool linked = kept.identity == original.identity;
    if (!S_ISREG(kept.mode) || kept.size != original.size ||
        (linked && !sameFileUnchanged(kept, original)))
        throw RunFailure(
            {PathFileAccessError, shownText(shownPath) + ": " + messages::keptOriginalChanged()});
    return {std::move(stored), kept};
}

std::string hashOfKept(FileOps& files, std::span<char> buffer, const KeptOriginal& kept) {
    return contentHashOf(files, buffer, kept.file->fd(), kept.file->path(), kept.status.size);
}

std::unique_ptr<CreatedFile> copyOfKept(FileOps& files, std::span<char> buffer,
                                        const OpenedDirectory& dir, const std::string& path,
                                        const KeptOriginal& kept, const KeptRecord& record,
                                        CopyLedger* ledger) {
    const OpenedFile& stored = *kept.file;
    const FileStatus wanted = metadataToRestore(record.status, kept.status);
    const std::vector<ExtendedAttribute> attributes =
        attributesToRestore(record.attributes, holdsCapability(record.attributes)
                                                   ? attributesOf(files, stored.fd(), stored.path())
                                                   : std::vector<ExtendedAttribute>());
    // Appended: GCC's -O3 sees overlaps in "." + name + "." that are not there.
    std::string prefix(".");
    prefix.append(nameOf(path)).append(".");
    auto copy = std::make_unique<CreatedFile>(files, dir, prefix, path, ledger);
    // Reads the size seen when the original was checked.
    readAll(
        files, buffer, stored.fd(), stored.path(),
        [&copy](std::string_view bytes) { copy->write(bytes.data(), bytes.size()); },
        kept.status.size);
    // After the bytes, since on Linux a write moves the modification time and can clear set-id
    // bits and capabilities.
    applyMetadata(files, *copy, wanted, attributes);
    copy->close(); // a waiting copy holds no descriptor
    return copy;
}

} // namespace wendrix
