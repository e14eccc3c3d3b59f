#include "wendrix/fs/PosixFileOps.h"

#include "wendrix/fs/RandomNames.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace wendrix {

namespace {

constexpr mode_t ownerReadWrite = S_IRUSR | S_IWUSR;
constexpr mode_t ownerOnly = S_IRWXU;
constexpr int createAttempts = 100;
constexpr int newFileFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

void setError(std::error_code& ec, int code = errno) {
    ec.assign(code, std::system_category());
}

// A call that returns 0 on success and sets errno otherwise.
bool succeeded(int result, std::error_code& ec) {
    if (result == 0)
        return true;
    setError(ec);
    return false;
}

// A file that is there already, opened through no link and without blocking on a FIFO.
int openExistingAt(int dirFd, const std::string& name, int access, std::error_code& ec) {
    const int fd =
        ::openat(dirFd, name.c_str(), access | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        setError(ec);
    return fd;
}

FileStatus statusFrom(const struct stat& info) {
    return {info.st_mode,
            info.st_uid,
            info.st_gid,
            static_cast<std::uint64_t>(info.st_size),
            {info.st_dev, info.st_ino},
            info.st_mtim,
            info.st_nlink};
}

std::string procPath(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

// Deeper than the path limit, a directory is reached one component at a time.
int openDirectoryByComponents(const std::string& path, std::error_code& ec) {
    int fd = ::open(path.starts_with('/') ? "/" : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::size_t from = 0;
    while (fd >= 0 && from < path.size()) {
        const std::size_t slash = path.find('/', from);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        const std::string component = path.substr(from, end - from);
        from = end + 1;
        if (component.empty())
            continue;
        const int next = ::openat(fd, component.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int error = errno;
        ::close(fd);
        fd = next;
        errno = error;
    }
    if (fd < 0)
        setError(ec);
    return fd;
}

EntryKind kindOfTarget(mode_t mode) {
    if (S_ISREG(mode))
        return EntryKind::LinkToRegularFile;
    return S_ISDIR(mode) ? EntryKind::LinkToDirectory : EntryKind::LinkToOther;
}

EntryKind kindOf(mode_t mode) {
    if (S_ISREG(mode))
        return EntryKind::RegularFile;
    return S_ISDIR(mode) ? EntryKind::Directory : EntryKind::Other;
}

// The type the directory itself reports saves a stat per page; directories, links and
// file systems that report no type need one.
DirectoryEntry entryOf(int dirFd, dev_t dirDevice, const dirent& raw) {
    DirectoryEntry entry{raw.d_name, EntryKind::Other, {dirDevice, raw.d_ino}};
    if (raw.d_type == DT_REG) {
        entry.kind = EntryKind::RegularFile;
        return entry;
    }
    struct stat info {};
    bool link = raw.d_type == DT_LNK;
    if (raw.d_type == DT_UNKNOWN) {
        if (::fstatat(dirFd, raw.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            return entry;
        link = S_ISLNK(info.st_mode);
    } else if (raw.d_type != DT_DIR && !link) {
        return entry;
    }
    if (::fstatat(dirFd, raw.d_name, &info, 0) != 0) {
        if (link)
            entry.kind = EntryKind::LinkToOther; // a link that leads nowhere
        return entry;
    }
    entry.kind = link ? kindOfTarget(info.st_mode) : kindOf(info.st_mode);
    entry.identity = {info.st_dev, info.st_ino};
    return entry;
}

// A new file named prefix and random characters, opened with flags (O_CREAT and O_EXCL among
// them).
int createUniqueWith(int dirFd, const std::string& prefix, int flags, std::string& createdName,
                     std::error_code& ec) {
    for (int attempt = 0; attempt < createAttempts; ++attempt) {
        std::string name = randomName(prefix);
        const int fd = ::openat(dirFd, name.c_str(), flags, ownerReadWrite);
        if (fd >= 0) {
            createdName = std::move(name);
            return fd;
        }
        if (errno != EEXIST)
            break;
    }
    setError(ec);
    return -1;
}

} // namespace

int PosixFileOps::openDirectory(const std::string& path, std::error_code& ec) {
    if (path.size() >= PATH_MAX)
        return openDirectoryByComponents(path, ec);
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        setError(ec);
    return fd;
}

bool PosixFileOps::listDirectory(int dirFd, std::vector<DirectoryEntry>& entries,
                                 std::error_code& ec) {
    entries.clear();
    struct stat dirInfo {};
    const int copy = ::fstat(dirFd, &dirInfo) == 0 ? ::dup(dirFd) : -1;
    if (copy < 0) {
        setError(ec);
        return false;
    }
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(copy), ::closedir);
    if (!dir) {
        setError(ec);
        ::close(copy);
        return false;
    }
    ::rewinddir(dir.get()); // the copy shares its offset with every other reader of dirFd
    errno = 0;
    while (const dirent* raw = ::readdir(dir.get())) {
        const std::string_view name = raw->d_name;
        if (name != "." && name != "..")
            entries.push_back(entryOf(dirFd, dirInfo.st_dev, *raw));
        errno = 0;
    }
    if (errno != 0) {
        setError(ec);
        return false;
    }
    return true;
}

std::optional<std::string> PosixFileOps::realPathAt(int dirFd, const std::string& name) {
    const std::string through = procPath(dirFd) + "/" + name;
    const std::unique_ptr<char, void (*)(void*)> resolved(::realpath(through.c_str(), nullptr),
                                                          std::free);
    if (!resolved)
        return std::nullopt;
    return std::string(resolved.get());
}

int PosixFileOps::openDirectoryAt(int dirFd, const std::string& name, std::error_code& ec) {
    const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        setError(ec);
    return fd;
}

bool PosixFileOps::makeDirectoryAt(int dirFd, const std::string& name, std::error_code& ec) {
    return succeeded(::mkdirat(dirFd, name.c_str(), ownerOnly), ec);
}

bool PosixFileOps::removeDirectoryAt(int dirFd, const std::string& name, std::error_code& ec) {
    return succeeded(::unlinkat(dirFd, name.c_str(), AT_REMOVEDIR), ec);
}

// glibc 2.36 has no wrapper for openat2.
int PosixFileOps::openDirectoryBeneath(int dirFd, const std::string& relative,
                                       std::error_code& ec) {
    open_how how{};
    how.flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    const long fd = ::syscall(SYS_openat2, dirFd, relative.c_str(), &how, sizeof how);
    if (fd < 0) {
        setError(ec);
        return -1;
    }
    return static_cast<int>(fd);
}

std::optional<std::string> PosixFileOps::readLinkAt(int dirFd, const std::string& name,
                                                    std::error_code& ec) {
    std::string text(256, '\0');
    for (;;) {
        const ssize_t got = ::readlinkat(dirFd, name.c_str(), text.data(), text.size());
        if (got < 0) {
            setError(ec);
            return std::nullopt;
        }
        if (static_cast<std::size_t>(got) < text.size()) {
            text.resize(static_cast<std::size_t>(got));
            return text;
        }
        text.resize(text.size() * 2); // it may have been cut: try with more room
    }
}

int PosixFileOps::openForReadingAt(int dirFd, const std::string& name, std::error_code& ec) {
    // Reading a page to look for a text is no access to it: its access time stays, and a
    // run over thousands of pages does not mark each one's inode to be written back. Only
    // the file's owner (or a holder of CAP_FOWNER) may ask that; anyone else reads as usual.
    const int fd = openExistingAt(dirFd, name, O_RDONLY | O_NOATIME, ec);
    if (fd >= 0 || ec != std::errc::operation_not_permitted)
        return fd;
    ec.clear();
    return openExistingAt(dirFd, name, O_RDONLY, ec);
}

int PosixFileOps::openForWritingAt(int dirFd, const std::string& name, std::error_code& ec) {
    return openExistingAt(dirFd, name, O_WRONLY, ec);
}

int PosixFileOps::createUniqueAt(int dirFd, const std::string& prefix, std::string& createdName,
                                 std::error_code& ec) {
    return createUniqueWith(dirFd, prefix, newFileFlags, createdName, ec);
}

int PosixFileOps::createNewAt(int dirFd, const std::string& name, std::error_code& ec) {
    const int fd = ::openat(dirFd, name.c_str(), newFileFlags, ownerReadWrite);
    if (fd < 0)
        setError(ec);
    return fd;
}

int PosixFileOps::createUnnamedAt(int dirFd, std::error_code& ec) {
    // O_EXCL: no link can ever give it a name either.
    int fd = ::openat(dirFd, ".", O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, ownerReadWrite);
    if (fd >= 0)
        return fd;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        setError(ec);
        return -1;
    }
    std::string name;
    fd = createUniqueWith(dirFd, ".wendrix-", (newFileFlags & ~O_WRONLY) | O_RDWR, name, ec);
    if (fd < 0)
        return -1;
    ::unlinkat(dirFd, name.c_str(), 0);
    // In a directory that others may write, the name could have been moved away before the
    // unlink; a file that still has a name is not used.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_nlink != 0) {
        ::close(fd);
        setError(ec, EEXIST);
        return -1;
    }
    return fd;
}

bool PosixFileOps::statusAt(int dirFd, const std::string& name, FileStatus& status,
                            std::error_code& ec) {
    struct stat info {};
    if (::fstatat(dirFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        setError(ec);
        return false;
    }
    status = statusFrom(info);
    return true;
}

bool PosixFileOps::renameAt(int fromDir, const std::string& from, int toDir, const std::string& to,
                            std::error_code& ec) {
    return succeeded(::renameat(fromDir, from.c_str(), toDir, to.c_str()), ec);
}

bool PosixFileOps::renameNoReplaceAt(int fromDir, const std::string& from, int toDir,
                                     const std::string& to, std::error_code& ec) {
    if (::renameat2(fromDir, from.c_str(), toDir, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL)
        return setError(ec), false;
    // A file system that cannot refuse to replace: the check and the rename are two steps,
    // and a directory that is not empty is never replaced by rename(2) anyway.
    struct stat info {};
    if (::fstatat(toDir, to.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
        return setError(ec, EEXIST), false;
    return succeeded(::renameat(fromDir, from.c_str(), toDir, to.c_str()), ec);
}

bool PosixFileOps::removeAt(int dirFd, const std::string& name, std::error_code& ec) {
    return succeeded(::unlinkat(dirFd, name.c_str(), 0), ec);
}

bool PosixFileOps::linkAt(int fd, int dirFd, const std::string& name, std::error_code& ec) {
    // The descriptor itself where the system allows it (a file this process opened, from
    // Linux 6.10 on; any file with CAP_DAC_READ_SEARCH): it costs the journal a third less
    // than resolving /proc/self/fd, which serves everywhere else.
    if (::linkat(fd, "", dirFd, name.c_str(), AT_EMPTY_PATH) == 0)
        return true;
    if (errno == ENOENT &&
        ::linkat(AT_FDCWD, procPath(fd).c_str(), dirFd, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    setError(ec);
    return false;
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

std::ptrdiff_t PosixFileOps::readAt(int fd, char* buffer, std::size_t size, std::uint64_t offset,
                                    std::error_code& ec) {
    for (;;) {
        const ssize_t got = ::pread(fd, buffer, size, static_cast<off_t>(offset));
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
            setError(ec, ENOSPC);
            return false;
        }
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

bool PosixFileOps::rewind(int fd, std::error_code& ec) {
    if (::lseek(fd, 0, SEEK_SET) == 0)
        return true;
    setError(ec);
    return false;
}

bool PosixFileOps::close(int fd, std::error_code& ec) {
    // Not retried on EINTR: on Linux the descriptor is gone either way.
    return succeeded(::close(fd), ec);
}

bool PosixFileOps::status(int fd, FileStatus& status, std::error_code& ec) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        setError(ec);
        return false;
    }
    status = statusFrom(info);
    return true;
}

bool PosixFileOps::lock(int fd, FileLock kind, std::error_code& ec) {
    const int operation = kind == FileLock::Shared      ? LOCK_SH
                          : kind == FileLock::Exclusive ? LOCK_EX
                          : kind == FileLock::Unlock    ? LOCK_UN
                                                        : LOCK_EX | LOCK_NB;
    for (;;) {
        if (::flock(fd, operation) == 0)
            return true;
        if (errno != EINTR)
            return setError(ec), false;
    }
}

bool PosixFileOps::openNowhereElse(int fd, std::error_code& ec) {
    // A write lease is granted only while no other descriptor or mapping of the file is
    // open; it is let go at once. Should someone open the file in between, the kernel
    // tells the lease's holder by a signal: SIGURG, which is ignored unless handled,
    // rather than SIGIO, which would end the process.
    if (::fcntl(fd, F_SETSIG, SIGURG) != 0 || ::fcntl(fd, F_SETLEASE, F_WRLCK) != 0) {
        setError(ec);
        return false;
    }
    ::fcntl(fd, F_SETLEASE, F_UNLCK);
    return true;
}

bool PosixFileOps::truncate(int fd, std::uint64_t size, std::error_code& ec) {
    for (;;) {
        if (::ftruncate(fd, static_cast<off_t>(size)) == 0)
            return true;
        if (errno != EINTR)
            return setError(ec), false;
    }
}

bool PosixFileOps::setModificationTime(int fd, const timespec& modified, std::error_code& ec) {
    const timespec times[2] = {{0, UTIME_OMIT}, modified};
    if (::futimens(fd, times) == 0)
        return true;
    setError(ec);
    return false;
}

bool PosixFileOps::applyModeAndOwner(int fd, const FileStatus& status, std::error_code& ec) {
    // Owner and group go first, because a change of owner clears the set-id bits. A copy
    // that cannot get the page's fails: a page whose group a web server reads by must not
    // come back owned by whoever ran the tool.
    struct stat now {};
    if (::fstat(fd, &now) != 0) {
        setError(ec);
        return false;
    }
    if ((now.st_uid != status.owner || now.st_gid != status.group) &&
        ::fchown(fd, status.owner, status.group) != 0) {
        setError(ec);
        return false;
    }
    if (::fchmod(fd, status.mode & 07777) != 0) {
        setError(ec);
        return false;
    }
    return true;
}

bool PosixFileOps::listAttributes(int fd, std::vector<ExtendedAttribute>& attributes,
                                  std::error_code& ec) {
    attributes.clear();
    std::string names;
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0 && (errno == ENOTSUP || errno == ENOSYS))
            return true; // a file system without attributes has none to keep
        if (size <= 0)
            return size == 0 || (setError(ec), false);
        names.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::flistxattr(fd, names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<std::size_t>(got));
            break;
        }
        if (errno != ERANGE) // ERANGE: the list grew meanwhile; ask again
            return setError(ec), false;
    }
    for (std::size_t at = 0; at < names.size();) {
        ExtendedAttribute attribute{names.c_str() + at, {}};
        at += attribute.name.size() + 1;
        const ssize_t size = ::fgetxattr(fd, attribute.name.c_str(), nullptr, 0);
        if (size < 0) {
            if (errno == ENODATA)
                continue; // removed meanwhile
            return setError(ec), false;
        }
        attribute.value.resize(static_cast<std::size_t>(size));
        const ssize_t got =
            ::fgetxattr(fd, attribute.name.c_str(), attribute.value.data(), attribute.value.size());
        if (got < 0)
            return setError(ec), false;
        attribute.value.resize(static_cast<std::size_t>(got));
        attributes.push_back(std::move(attribute));
    }
    return true;
}

bool PosixFileOps::setAttribute(int fd, const ExtendedAttribute& attribute, std::error_code& ec) {
    return succeeded(
        ::fsetxattr(fd, attribute.name.c_str(), attribute.value.data(), attribute.value.size(), 0),
        ec);
}

bool PosixFileOps::syncData(int fd, std::error_code& ec) {
    return succeeded(::fdatasync(fd), ec);
}

bool PosixFileOps::startWriteback(int fd, std::uint64_t offset, std::uint64_t size,
                                  std::error_code& ec) {
    return succeeded(::sync_file_range(fd, static_cast<off64_t>(offset), static_cast<off64_t>(size),
                                       SYNC_FILE_RANGE_WRITE),
                     ec);
}

bool PosixFileOps::syncFileSystem(int fd, std::error_code& ec) {
    return succeeded(::syncfs(fd), ec);
}

bool PosixFileOps::syncDirectory(int dirFd, std::error_code& ec) {
    // Some file systems cannot flush a directory; their renames are as lasting as they get.
    if (::fsync(dirFd) == 0 || errno == EINVAL || errno == EROFS)
        return true;
    setError(ec);
    return false;
}

} // namespace wendrix
