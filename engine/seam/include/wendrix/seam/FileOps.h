#pragma once
// Every file-system call of the engine goes through FileOps, so that a test can make
// one of them fail on purpose (a full disk, a refused rename, a page swapped for a link)
// without real faults. Work inside a directory goes through the directory's descriptor,
// so that no step reopens a name that someone else may have changed meanwhile.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <sys/types.h>
#include <system_error>
#include <vector>

namespace wendrix {

// Identifies a file however it is reached (through links or not).
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
    friend auto operator<=>(const FileIdentity&, const FileIdentity&) = default;
};

struct FileStatus {
    mode_t mode = 0; // type and permission bits, as stat gives them
    uid_t owner = 0;
    gid_t group = 0;
    std::uint64_t size = 0;
    FileIdentity identity;
    timespec modified{};
    nlink_t links = 1; // names the file has
};

// True when both describe the same file in the same state: the test that a page was not
// replaced or edited since it was read.
bool sameFileUnchanged(const FileStatus& a, const FileStatus& b);

enum class EntryKind {
    RegularFile,
    Directory,
    LinkToRegularFile,
    LinkToDirectory,
    LinkToOther, // a device, FIFO or socket, or nothing at all
    Other,       // a device, FIFO or socket itself
};

struct DirectoryEntry {
    std::string name; // bytes, as the directory holds them
    EntryKind kind = EntryKind::Other;
    FileIdentity identity; // of what the entry leads to; for a link, its target
};

// flock(2) on an open file or directory; held until its descriptor is closed.
enum class FileLock {
    Shared,
    Exclusive,
    ExclusiveIfFree, // fails with EWOULDBLOCK rather than wait for another holder
    Unlock,          // lets go of the lock before the descriptor is closed
};

struct ExtendedAttribute {
    std::string name; // with its namespace: "user.x", "system.posix_acl_access", ...
    std::string value;
};

// Calls return false (or -1, or an empty optional) on failure and set ec to the
// operating system's error.
class FileOps {
public:
    virtual ~FileOps() = default;

    // Directories. A path of any length may be opened; links are followed.
    virtual int openDirectory(const std::string& path, std::error_code& ec) = 0;
    virtual bool listDirectory(int dirFd, std::vector<DirectoryEntry>& entries,
                               std::error_code& ec) = 0;
    // The real path that name in dirFd leads to, links resolved; empty when unreachable.
    virtual std::optional<std::string> realPathAt(int dirFd, const std::string& name) = 0;
    // The directory name in dirFd, never through a link: a link fails (ELOOP or ENOTDIR).
    virtual int openDirectoryAt(int dirFd, const std::string& name, std::error_code& ec) = 0;
    // A new directory, mode 0700 (less the umask's bits).
    virtual bool makeDirectoryAt(int dirFd, const std::string& name, std::error_code& ec) = 0;
    virtual bool removeDirectoryAt(int dirFd, const std::string& name, std::error_code& ec) = 0;
    // The directory at relative below dirFd, resolved by the kernel in one step that cannot
    // leave dirFd (openat2 with RESOLVE_BENEATH): links are followed while they stay below,
    // an absolute link or a way out fails with EXDEV. ENOSYS or EPERM where the system
    // refuses the call.
    virtual int openDirectoryBeneath(int dirFd, const std::string& relative,
                                     std::error_code& ec) = 0;
    // The text of the link name in dirFd.
    virtual std::optional<std::string> readLinkAt(int dirFd, const std::string& name,
                                                  std::error_code& ec) = 0;

    // Files inside a directory. Opening never follows a link, and never blocks on a FIFO.
    virtual int openForReadingAt(int dirFd, const std::string& name, std::error_code& ec) = 0;
    // An existing file, for writing; nothing is created.
    virtual int openForWritingAt(int dirFd, const std::string& name, std::error_code& ec) = 0;
    // Creates a new file named prefix and random characters, mode 0600, with O_EXCL: an
    // existing file or link is never opened. Sets createdName.
    virtual int createUniqueAt(int dirFd, const std::string& prefix, std::string& createdName,
                               std::error_code& ec) = 0;
    // Creates exactly name, mode 0600, with O_EXCL: EEXIST when anything has that name.
    virtual int createNewAt(int dirFd, const std::string& name, std::error_code& ec) = 0;
    // A new file without a name in dirFd, mode 0600, open for reading and writing: nothing
    // of it stays once its descriptor is closed, however the process ends. O_TMPFILE where
    // the file system has it; else a unique name removed at once, and EEXIST when the file
    // still has a name after that (someone who may write dirFd moved it away first).
    virtual int createUnnamedAt(int dirFd, std::error_code& ec) = 0;
    // The entry itself (a link is not followed).
    virtual bool statusAt(int dirFd, const std::string& name, FileStatus& status,
                          std::error_code& ec) = 0;
    // Replaces the target in one step, as rename(2) does.
    virtual bool renameAt(int fromDir, const std::string& from, int toDir, const std::string& to,
                          std::error_code& ec) = 0;
    // As renameAt, but fails with EEXIST rather than replace what to names.
    virtual bool renameNoReplaceAt(int fromDir, const std::string& from, int toDir,
                                   const std::string& to, std::error_code& ec) = 0;
    virtual bool removeAt(int dirFd, const std::string& name, std::error_code& ec) = 0;
    // A second name for the open file fd, in dirFd.
    virtual bool linkAt(int fd, int dirFd, const std::string& name, std::error_code& ec) = 0;

    // Descriptors.
    // Reads up to size bytes; 0 at the end of the file, -1 on failure.
    virtual std::ptrdiff_t read(int fd, char* buffer, std::size_t size, std::error_code& ec) = 0;
    virtual std::ptrdiff_t readAt(int fd, char* buffer, std::size_t size, std::uint64_t offset,
                                  std::error_code& ec) = 0;
    virtual bool writeAll(int fd, const char* data, std::size_t size, std::error_code& ec) = 0;
    // Moves fd back to the start of its file, for reading what was written through it.
    virtual bool rewind(int fd, std::error_code& ec) = 0;
    virtual bool close(int fd, std::error_code& ec) = 0;
    virtual bool status(int fd, FileStatus& status, std::error_code& ec) = 0;
    virtual bool lock(int fd, FileLock kind, std::error_code& ec) = 0;
    // True when no other descriptor or mapping of the file is open, in any process, fd's
    // aside; false (and ec set) when it cannot be told.
    virtual bool openNowhereElse(int fd, std::error_code& ec) = 0;
    virtual bool truncate(int fd, std::uint64_t size, std::error_code& ec) = 0;
    // Permission bits; owner and group only where the process may set them.
    virtual bool applyModeAndOwner(int fd, const FileStatus& status, std::error_code& ec) = 0;
    // The modification time of fd; its access time is left as it is.
    virtual bool setModificationTime(int fd, const timespec& modified, std::error_code& ec) = 0;
    virtual bool listAttributes(int fd, std::vector<ExtendedAttribute>& attributes,
                                std::error_code& ec) = 0;
    virtual bool setAttribute(int fd, const ExtendedAttribute& attribute, std::error_code& ec) = 0;
    // Flushes the data of one file, or everything of the file system fd lies on.
    virtual bool syncData(int fd, std::error_code& ec) = 0;
    // Starts writing a range of fd to disk without waiting, so that a later flush of a
    // large file finds most of it there already.
    virtual bool startWriteback(int fd, std::uint64_t offset, std::uint64_t size,
                                std::error_code& ec) = 0;
    virtual bool syncFileSystem(int fd, std::error_code& ec) = 0;
    // fsync of a directory, so that its renames last.
    virtual bool syncDirectory(int dirFd, std::error_code& ec) = 0;
};

} // namespace wendrix
