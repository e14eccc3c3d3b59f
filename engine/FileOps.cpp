#include "engine/FileOps.h"

#include "engine/Paths.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wendrix {

namespace {

constexpr mode_t ownerOnly = S_IRUSR | S_IWUSR;
// Leaves room for the random part within the usual 255-byte name limit.
constexpr std::size_t longestPrefix = 200;

void setError(std::error_code& ec) {
    ec.assign(errno, std::system_category());
}

} // namespace

int PosixFileOps::openForReading(const std::string& path, std::error_code& ec) {
    // Non-blocking so that a FIFO under a page's name cannot hang the pass; reads of
    // regular files ignore the flag.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        setError(ec);
    return fd;
}

int PosixFileOps::createUnique(const std::string& dir, const std::string& prefix, mode_t mode,
                               std::string& createdPath, std::error_code& ec) {
    std::string pattern = joinPath(dir, prefix.substr(0, longestPrefix) + "XXXXXX");
    // mkostemp opens with O_CREAT | O_EXCL: an existing file or link is never opened.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        setError(ec);
        return -1;
    }
    if (mode != ownerOnly && ::fchmod(fd, mode) != 0) {
        setError(ec);
        ::close(fd);
        ::unlink(pattern.c_str());
        return -1;
    }
    createdPath = std::move(pattern);
    return fd;
}

std::ptrdiff_t PosixFileOps::read(int fd, char* buffer, std::size_t size, std::error_code& ec) {
    for (;;) {
        const ssize_t got = ::read(fd, buffer, size);
        if (got >= 0)
            return got;
        if (errno != EINTR) {
            setError(ec);
            return -1;
        }
    }
}

bool PosixFileOps::writeAll(int fd, const char* data, std::size_t size, std::error_code& ec) {
    while (size > 0) {
        const ssize_t put = ::write(fd, data, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0) {
            setError(ec);
            return false;
        }
        if (put == 0) { // no progress: the device takes no more
            ec.assign(ENOSPC, std::system_category());
            return false;
        }
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

bool PosixFileOps::close(int fd, std::error_code& ec) {
    // Not retried on EINTR: on Linux the descriptor is gone either way.
    if (::close(fd) == 0)
        return true;
    setError(ec);
    return false;
}

bool PosixFileOps::status(int fd, FileStatus& status, std::error_code& ec) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        setError(ec);
        return false;
    }
    status = {info.st_mode, info.st_uid, info.st_gid, static_cast<std::uint64_t>(info.st_size)};
    return true;
}

bool PosixFileOps::applyModeAndOwner(int fd, const FileStatus& status, std::error_code& ec) {
    // Owner and group are a courtesy that only a privileged process or the owner gets;
    // they go first because a change of owner clears the set-id bits.
    if (::fchown(fd, status.owner, status.group) != 0)
        static_cast<void>(::fchown(fd, static_cast<uid_t>(-1), status.group));
    if (::fchmod(fd, status.mode & 07777) != 0) {
        setError(ec);
        return false;
    }
    return true;
}

bool PosixFileOps::rename(const std::string& from, const std::string& to, std::error_code& ec) {
    if (::rename(from.c_str(), to.c_str()) == 0)
        return true;
    setError(ec);
    return false;
}

bool PosixFileOps::remove(const std::string& path, std::error_code& ec) {
    if (::unlink(path.c_str()) == 0)
        return true;
    setError(ec);
    return false;
}

bool PosixFileOps::isDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<FileIdentity> PosixFileOps::identity(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

} // namespace wendrix
