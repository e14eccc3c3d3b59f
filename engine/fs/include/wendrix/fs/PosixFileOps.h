/*
 * Overrides the FileOps calls with ones that go to the system. The class declares no fields, so
 * what is open is known by the descriptors the caller holds and hands back. Work starts from
 * openDirectory, the one call that takes a path without a descriptor; entries are then reached
 * from a directory's descriptor. Failures come back through ec, where a call has one.
 */
#pragma once

#include "wendrix/seam/FileOps.h"

namespace wendrix {

// The real thing, over POSIX calls.
class PosixFileOps : public FileOps {
public:
    int openDirectory(const std::string& path, std::error_code& ec) override;
    bool listDirectory(int dirFd, std::vector<DirectoryEntry>& entries,
                       std::error_code& ec) override;
    // Has no ec: nullopt says that there is no path to give, not why.
    std::optional<std::string> realPathAt(int dirFd, const std::string& name) override;
    int openDirectoryAt(int dirFd, const std::string& name, std::error_code& ec) override;
    bool makeDirectoryAt(int dirFd, const std::string& name, std::error_code& ec) override;
    bool removeDirectoryAt(int dirFd, const std::string& name, std::error_code& ec) override;
    int openDirectoryBeneath(int dirFd, const std::string& relative, std::error_code& ec) override;
    std::optional<std::string> readLinkAt(int dirFd, const std::string& name,
                                          std::error_code& ec) override;
    int openForReadingAt(int dirFd, const std::string& name, std::error_code& ec) override;
    int openForWritingAt(int dirFd, const std::string& name, std::error_code& ec) override;
    // The full name is made during the call, so it comes back in createdName for the caller to
    // rename or remove the file by.
    int createUniqueAt(int dirFd, const std::string& prefix, std::string& createdName,
                       std::error_code& ec) override;
    int createNewAt(int dirFd, const std::string& name, std::error_code& ec) override;
    // The file has no name to open or rename it by; linkAt, which takes a descriptor, can give it
    // one.
    int createUnnamedAt(int dirFd, std::error_code& ec) override;
    bool statusAt(int dirFd, const std::string& name, FileStatus& status,
                  std::error_code& ec) override;
    bool renameAt(int fromDir, const std::string& from, int toDir, const std::string& to,
                  std::error_code& ec) override;
    bool renameNoReplaceAt(int fromDir, const std::string& from, int toDir, const std::string& to,
                           std::error_code& ec) override;
    bool removeAt(int dirFd, const std::string& name, std::error_code& ec) override;
    bool linkAt(int fd, int dirFd, const std::string& name, std::error_code& ec) override;
    std::ptrdiff_t read(int fd, char* buffer, std::size_t size, std::error_code& ec) override;
    std::ptrdiff_t readAt(int fd, char* buffer, std::size_t size, std::uint64_t offset,
                          std::error_code& ec) override;
    // Reports no count, so after a failure the caller cannot tell how much was written.
    bool writeAll(int fd, const char* data, std::size_t size, std::error_code& ec) override;
    bool rewind(int fd, std::error_code& ec) override;
    // Worth checking after writes: some file systems report a failed write only here.
    bool close(int fd, std::error_code& ec) override;
    bool status(int fd, FileStatus& status, std::error_code& ec) override;
    bool lock(int fd, FileLock kind, std::error_code& ec) override;
    bool applyModeAndOwner(int fd, const FileStatus& status, std::error_code& ec) override;
    // A later write would set the time anew, so this belongs after the last one.
    bool setModificationTime(int fd, const timespec& modified, std::error_code& ec) override;
    bool listAttributes(int fd, std::vector<ExtendedAttribute>& attributes,
                        std::error_code& ec) override;
    bool setAttribute(int fd, const ExtendedAttribute& attribute, std::error_code& ec) override;
    bool openNowhereElse(int fd, std::error_code& ec) override;
    bool truncate(int fd, std::uint64_t size, std::error_code& ec) override;
    bool syncData(int fd, std::error_code& ec) override;
    bool startWriteback(int fd, std::uint64_t offset, std::uint64_t size,
                        std::error_code& ec) override;
    bool syncFileSystem(int fd, std::error_code& ec) override;
    // Syncing a file need not make its name last; a new or renamed entry needs its directory
    // synced too.
    bool syncDirectory(int dirFd, std::error_code& ec) override;
};

} // namespace wendrix
