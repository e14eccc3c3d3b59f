#pragma once
// Every file-system call of the engine goes through FileOps, so that a test can make
// one of them fail on purpose (a full disk, a refused rename) without real faults.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <system_error>

namespace wendrix {

struct FileStatus {
    mode_t mode = 0; // type and permission bits, as stat gives them
    uid_t owner = 0;
    gid_t group = 0;
    std::uint64_t size = 0;
};

// Identifies a directory however it is reached (through links or not).
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
    friend auto operator<=>(const FileIdentity&, const FileIdentity&) = default;
};

// Calls return false (or -1, or an empty optional) on failure and set ec to the
// operating system's error.
class FileOps {
public:
    virtual ~FileOps() = default;

    virtual int openForReading(const std::string& path, std::error_code& ec) = 0;
    // Creates a new file that did not exist, in directory dir, named prefix followed by
    // random characters; never opens an existing file. Sets createdPath.
    virtual int createUnique(const std::string& dir, const std::string& prefix, mode_t mode,
                             std::string& createdPath, std::error_code& ec) = 0;
    // Reads up to size bytes; 0 at the end of the file, -1 on failure.
    virtual std::ptrdiff_t read(int fd, char* buffer, std::size_t size, std::error_code& ec) = 0;
    virtual bool writeAll(int fd, const char* data, std::size_t size, std::error_code& ec) = 0;
    virtual bool close(int fd, std::error_code& ec) = 0;
    virtual bool status(int fd, FileStatus& status, std::error_code& ec) = 0;
    // Permission bits first; owner and group only where the process may set them.
    virtual bool applyModeAndOwner(int fd, const FileStatus& status, std::error_code& ec) = 0;
    // Replaces the target in one step, as rename(2) does.
    virtual bool rename(const std::string& from, const std::string& to, std::error_code& ec) = 0;
    virtual bool remove(const std::string& path, std::error_code& ec) = 0;
    virtual bool isDirectory(const std::string& path) = 0;
    // Follows links; empty when the path cannot be reached.
    virtual std::optional<FileIdentity> identity(const std::string& path) = 0;
};

// The real thing, over POSIX calls.
class PosixFileOps : public FileOps {
public:
    int openForReading(const std::string& path, std::error_code& ec) override;
    int createUnique(const std::string& dir, const std::string& prefix, mode_t mode,
                     std::string& createdPath, std::error_code& ec) override;
    std::ptrdiff_t read(int fd, char* buffer, std::size_t size, std::error_code& ec) override;
    bool writeAll(int fd, const char* data, std::size_t size, std::error_code& ec) override;
    bool close(int fd, std::error_code& ec) override;
    bool status(int fd, FileStatus& status, std::error_code& ec) override;
    bool applyModeAndOwner(int fd, const FileStatus& status, std::error_code& ec) override;
    bool rename(const std::string& from, const std::string& to, std::error_code& ec) override;
    bool remove(const std::string& path, std::error_code& ec) override;
    bool isDirectory(const std::string& path) override;
    std::optional<FileIdentity> identity(const std::string& path) override;
};

} // namespace wendrix
