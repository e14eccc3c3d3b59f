#include "wendrix/journal/RunFolders.h"

#include "wendrix/fs/FileBytes.h"
#include "wendrix/fs/Paths.h"
#include "wendrix/seam/RunError.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <sys/stat.h>

namespace wendrix {

namespace {

constexpr mode_t ownerOnly = S_IRWXU;

std::optional<int> runNumberOf(const std::string& name) {
    int number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (name.empty() || name[0] == '0' || error != std::errc() || end != name.data() + name.size())
        return std::nullopt;
    return number;
}

// FileOps makes no directories: the journal's own folders are the only ones the program
// makes, and nothing in them is a user's. mkdir is masked by the umask, hence the chmod.
bool makeOwnerOnlyDirectory(const std::string& path, std::error_code& ec) {
    if (::mkdir(path.c_str(), ownerOnly) != 0) {
        ec.assign(errno, std::system_category());
        return false;
    }
    if (::chmod(path.c_str(), ownerOnly) != 0) {
        ec.assign(errno, std::system_category());
        return false;
    }
    return true;
}

void makeParents(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        std::error_code ec;
        if (!makeOwnerOnlyDirectory(path.substr(0, slash), ec) && ec != std::errc::file_exists)
            throw RunFailure(runErrorFrom(ec, path.substr(0, slash)));
    }
    std::error_code ec;
    if (!makeOwnerOnlyDirectory(path, ec) && ec != std::errc::file_exists)
        throw RunFailure(runErrorFrom(ec, path));
}

} // namespace

std::string storedOriginalName(std::size_t entry) {
    return "page-" + std::to_string(entry);
}

std::string runFolderPath(const std::string& runsDirectory, int number) {
    return joinPath(runsDirectory, std::to_string(number));
}

std::vector<int> runNumbers(FileOps& files, const std::string& runsDirectory) {
    std::error_code ec;
    const int fd = files.openDirectory(runsDirectory, ec);
    if (fd < 0)
        return {};
    std::vector<DirectoryEntry> entries;
    files.listDirectory(fd, entries, ec);
    files.close(fd, ec);
    std::vector<int> numbers;
    for (const DirectoryEntry& entry : entries)
        if (entry.kind == EntryKind::Directory)
            if (const std::optional<int> number = runNumberOf(entry.name))
                numbers.push_back(*number);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

int makeRunFolder(FileOps& files, const std::string& runsDirectory) {
    makeParents(runsDirectory);
    const std::vector<int> existing = runNumbers(files, runsDirectory);
    // Another run may take a number at the same time: the one that makes the folder has it.
    for (int number = existing.empty() ? 1 : existing.back() + 1;; ++number) {
        const std::string path = runFolderPath(runsDirectory, number);
        std::error_code ec;
        if (makeOwnerOnlyDirectory(path, ec))
            return number;
        if (ec != std::errc::file_exists)
            throw RunFailure(runErrorFrom(ec, path));
    }
}

bool removeRunFolder(FileOps& files, const std::string& runsDirectory, int number) {
    const std::string path = runFolderPath(runsDirectory, number);
    std::error_code ec;
    // Each entry through the folder's descriptor: a whole path per entry costs a lookup of
    // every component, thousands of times for a large run. The manifest goes first, so
    // that a removal cut short leaves no run that lists pages it no longer holds.
    if (const int fd = files.openDirectory(path, ec); fd >= 0) {
        files.removeAt(fd, manifestName, ec);
        std::vector<DirectoryEntry> entries;
        files.listDirectory(fd, entries, ec);
        for (const DirectoryEntry& entry : entries)
            files.removeAt(fd, entry.name, ec);
        files.close(fd, ec);
    }
    std::filesystem::remove_all(path, ec); // the folder, and anything put in it by hand
    return !ec;
}

std::uint64_t runFolderBytes(FileOps& files, int runFd) {
    std::uint64_t bytes = 0;
    const std::optional<std::string> recorded = readWholeFile(files, runFd, sizeName);
    if (recorded) {
        const auto [end, error] =
            std::from_chars(recorded->data(), recorded->data() + recorded->size(), bytes);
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
    CreatedFile file(files, folder, name + ".");
    file.write(bytes.data(), bytes.size());
    file.close();
    std::error_code ec;
    if (!files.renameAt(folder.fd(), file.name(), folder.fd(), name, ec))
        throw RunFailure(runErrorFrom(ec, folder.pathOf(name)));
    file.keep();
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
        whole = false;
    }
    files.close(fd, ec);
    return whole ? std::optional(std::move(bytes)) : std::nullopt;
}

} // namespace wendrix
