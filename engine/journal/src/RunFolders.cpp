/*
 * Makes, numbers, measures and removes run folders, and writes the files in them. A new run starts
 * in a hidden folder that is locked before a rename gives it its number, so it never stands under
 * a number unlocked. Removal goes the other way: the manifest first, then the rest, then the
 * folder. Files are likewise created under a random name and renamed into place.
 */
#include "wendrix/journal/RunFolders.h"

#include "LargeFileRelease.h"

#include "wendrix/fs/FileBytes.h"
#include "wendrix/fs/Paths.h"
#include "wendrix/fs/RandomNames.h"
#include "wendrix/journal/JournalFolders.h"
#include "wendrix/seam/RunError.h"

#include <algorithm>
#include <charconv>
#include <sys/stat.h>

namespace wendrix {

namespace {

// "12" gives 12, while "012", "12a" and "" give nothing. Refusing a leading zero leaves each
// number one possible name.
std::optional<int> runNumberOf(const std::string& name) {
    int number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (name.empty() || name[0] == '0' || error != std::errc() || end != name.data() + name.size())
        return std::nullopt;
    return number;
}

// The hidden folder just made, locked; none when it was removed before the lock held.
std::unique_ptr<OpenedDirectory> lockMadeFolder(FileOps& files, const OpenedDirectory& runs,
                                                const std::string& name) {
    try {
        std::unique_ptr<OpenedDirectory> folder =
            openJournalFolder(files, runs, name, Missing::Leave);
        if (!folder)
            return nullptr;
        lockFolder(files, *folder, FileLock::Exclusive);
        FileStatus status;
        std::error_code ec;
        if (!files.status(folder->fd(), status, ec))
            throw RunFailure(runErrorFrom(ec, folder->path()));
        // A folder removed while we waited for its lock can still be open here, but has no link
        // left. The caller then makes a new one.
        return status.links > 0 ? std::move(folder) : nullptr;
    } catch (const RunFailure&) {
        std::error_code ignored;
        // The new folder is still empty at this point, so removing the directory alone is enough.
        files.removeDirectoryAt(runs.fd(), name, ignored);
        throw;
    }
}

// A hidden folder of the runs directory, locked, for a run that has no number yet. Another
// run's clean-up takes an unlocked hidden folder for a killed run's: one it removed between
// our making and our lock is made again.
std::unique_ptr<OpenedDirectory> makeLockedFolder(FileOps& files, const OpenedDirectory& runs,
                                                  std::string& name) {
    // A name already taken and a folder lost before its lock both use up one attempt.
    constexpr int attempts = 10;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // The caller needs the last name tried, since that is the one it renames from.
        name = randomName(std::string(newFolderPrefix));
        std::error_code ec;
        if (!files.makeDirectoryAt(runs.fd(), name, ec)) {
            if (ec != std::errc::file_exists)
                throw RunFailure(runErrorFrom(ec, runs.path()));
            continue;
        }
        if (std::unique_ptr<OpenedDirectory> folder = lockMadeFolder(files, runs, name))
            return folder;
    }
    throw RunFailure(runErrorOf(FileNotFound, runs.pathOf(name)));
}

// Everything in dir, sub-directories put there by hand included, through descriptors.
bool removeContents(FileOps& files, const OpenedDirectory& dir) {
    std::vector<DirectoryEntry> entries;
    std::error_code ec;
    // A failed listing makes the result false, but whatever was listed is still removed.
    bool whole = files.listDirectory(dir.fd(), entries, ec);
    for (const DirectoryEntry& entry : entries) {
        // Tried on every entry whatever its kind; only a directory that resists it is emptied
        // first.
        if (files.removeAt(dir.fd(), entry.name, ec))
            continue;
        if (entry.kind != EntryKind::Directory) {
            whole = false;
            continue;
        }
        try {
            // The call stands before "&& whole" so that it runs even after an earlier failure; the
            // other way round, the rest would be skipped.
            whole = removeContents(files, OpenedDirectory(files, dir, entry.name)) && whole;
        } catch (const RunFailure&) {
            whole = false;
        }
        whole = files.removeDirectoryAt(dir.fd(), entry.name, ec) && whole;
    }
    return whole;
}

} // namespace

std::string storedOriginalName(std::size_t entry) {
    return "page-" + std::to_string(entry);
}

// In rising order by value, so that 10 follows 9; makeRunFolder takes the last as the highest.
std::vector<int> runNumbers(FileOps& files, const OpenedDirectory& runs) {
    std::vector<DirectoryEntry> entries;
    std::error_code ec;
    files.listDirectory(runs.fd(), entries, ec);
    std::vector<int> numbers;
    for (const DirectoryEntry& entry : entries)
        if (entry.kind == EntryKind::Directory)
            if (const std::optional<int> number = runNumberOf(entry.name))
                numbers.push_back(*number);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

NewRunFolder makeRunFolder(FileOps& files, const OpenedDirectory& runs) {
    std::string hidden;
    NewRunFolder made{0, makeLockedFolder(files, runs, hidden)};
    // Counts on from the highest number: with 1, 2 and 5 there, the first try is 6, and gaps are
    // not filled.
    const std::vector<int> existing = runNumbers(files, runs);
    // Another run may take a number at the same time: the one whose rename comes first has it.
    for (int number = existing.empty() ? 1 : existing.back() + 1;; ++number) {
        const std::string name = std::to_string(number);
        std::error_code ec;
        if (files.renameNoReplaceAt(runs.fd(), hidden, runs.fd(), name, ec)) {
            made.number = number;
            // The open folder keeps its descriptor and lock through the rename; only the path it
            // reports has to change.
            made.folder->renamedTo(runs.pathOf(name));
            return made;
        }
        // Both errors mean the number is taken, so the next is tried. After any other, the hidden
        // folder is cleared away before the throw.
        if (ec != std::errc::file_exists && ec != std::errc::directory_not_empty) {
            removeContents(files, *made.folder);
            files.removeDirectoryAt(runs.fd(), hidden, ec);
            throw RunFailure(runErrorFrom(ec, runs.pathOf(name)));
        }
    }
}

// True only when everything went. Leftovers after a failure are no longer a run to undo, since the
// manifest goes first.
bool removeRunFolder(FileOps& files, const OpenedDirectory& runs, const std::string& name,
                     const OpenedDirectory& folder, LargeFiles large) {
    std::error_code ec;
    // A manifest already missing is no obstacle, so a removal cut short can be finished later.
    if (!files.removeAt(folder.fd(), manifestName, ec) &&
        ec != std::errc::no_such_file_or_directory)
        return false; // a run that undo reads keeps everything it lists
    if (large == LargeFiles::InPieces)
        shrinkLargeFiles(files, folder);
    const bool emptied = removeContents(files, folder);
    // Tried even when something could not be removed; a folder that still holds entries then
    // refuses to go.
    return files.removeDirectoryAt(runs.fd(), name, ec) && emptied;
}

// Prefers the size the run recorded; without a readable one it adds up the entries' sizes, not
// looking into sub-directories.
std::uint64_t runFolderBytes(FileOps& files, int runFd) {
    std::uint64_t bytes = 0;
    const std::optional<std::string> recorded = readWholeFile(files, runFd, sizeName);
    if (recorded) {
        const auto [end, error] =
            std::from_chars(recorded->data(), recorded->data() + recorded->size(), bytes);
        // Characters after the digits are allowed. When no number was read, bytes is still 0 and
        // the sum starts from there.
        if (error == std::errc() && end != recorded->data())
            return bytes;
    }
    std::vector<DirectoryEntry> entries;
    std::error_code ec;
    files.listDirectory(runFd, entries, ec);
    for (const DirectoryEntry& entry : entries) {
        FileStatus status;
        if (files.statusAt(runFd, entry.name, status, ec))
            bytes += status.size;
    }
    return bytes;
}

void writeJournalFile(FileOps& files, const OpenedDirectory& folder, const std::string& name,
                      std::string_view bytes) {
    // Made under a random name beside name; a failure names name.
    CreatedFile file(files, folder, name + ".", folder.pathOf(name));
    file.write(bytes.data(), bytes.size());
    file.close();
    std::error_code ec;
    // The rename replaces an older file in one step, so a reader finds either the old bytes or all
    // the new ones.
    if (!files.renameAt(folder.fd(), file.name(), folder.fd(), name, ec))
        throw RunFailure(runErrorFrom(ec, folder.pathOf(name)));
    file.keep();
}

// Unlike writeJournalFile, gives the file its name while still empty. The caller goes on writing
// through the returned file, so a reader may find it half done.
std::unique_ptr<CreatedFile> startJournalFile(FileOps& files, const OpenedDirectory& folder,
                                              const std::string& name) {
    auto file = std::make_unique<CreatedFile>(files, folder, name + ".", folder.pathOf(name));
    std::error_code ec;
    if (!files.renameAt(folder.fd(), file->name(), folder.fd(), name, ec))
        throw RunFailure(runErrorFrom(ec, folder.pathOf(name)));
    file->keep();
    return file;
}

std::optional<std::string> readWholeFile(FileOps& files, int dirFd, const std::string& name) {
    std::error_code ec;
    const int fd = files.openForReadingAt(dirFd, name, ec);
    if (fd < 0)
        return std::nullopt;
    std::string bytes;
    std::vector<char> buffer(65536);
    bool whole = true;
    try {
        readAll(files, buffer, fd, name, [&bytes](std::string_view piece) { bytes += piece; });
    } catch (const RunFailure&) {
        // A read that breaks off counts as no file, so callers never parse part of one. An empty
        // file is different: it comes back as an empty string.
        whole = false;
    }
    files.close(fd, ec);
    return whole ? std::optional(std::move(bytes)) : std::nullopt;
}

// False for any failure to get the status, not only for a missing entry.
bool entryExists(FileOps& files, int dirFd, const std::string& name) {
    FileStatus status;
    std::error_code ec;
    return files.statusAt(dirFd, name, status, ec);
}

} // namespace wendrix
