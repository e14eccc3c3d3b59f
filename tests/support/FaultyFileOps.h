#pragma once

#include "wendrix/fs/PosixFileOps.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace wendrix::testing {

enum class Call {
    OpenDirectory,
    ListDirectory,
    OpenForReading,
    CreateUnique,
    StatusAt,
    Rename,
    Remove,
    Read,
    ReadAt,
    Write,
    Close,
    Status,
    ApplyModeAndOwner,
    SetModificationTime,
    ListAttributes,
    SetAttribute,
    SyncData,
    StartWriteback,
    SyncFileSystem,
    SyncDirectory,
    Link,
    OpenDirectoryAt,
    OpenDirectoryBeneath,
    ReadLink,
    MakeDirectory,
    RemoveDirectory,
    Lock,
    OpenForWriting,
    OpenNowhereElse,
    Truncate,
    CreateUnnamed,
    Rewind,
};

// One call through the seam. name is what the call concerns: the entry or path it takes,
// or for a descriptor the name it was opened or created under, for a directory opened in
// another its path (a created file's name is known only once made, so CreateUnique carries
// its prefix, or the whole name where the caller chose it; CreateUnnamed carries its
// directory's, and so do the calls on the file it makes). detail is the target of a
// rename, the attribute of SetAttribute and the size of Truncate. Rename is also the one
// that does not replace, and CreateUnique also the creation of an exact name.
struct SeamCall {
    Call call;
    std::string name;
    // Link puts the new name here; kinds with no second value leave it empty.
    std::string detail;
};

// Real file operations that record every call, let a test act just before any of them,
// and fail one kind of call with a chosen error for the files a test picks.
class FaultyFileOps : public PosixFileOps {
public:
    using Picks = std::function<bool(const SeamCall&)>;

    // Picks the calls whose name or detail holds part.
    static Picks holding(std::string part) {
        // part is captured by value, so the pick outlives this call. Matching detail too means
        // that a rename of a temporary file onto bad.htm is picked, even when its source name does
        // not hold bad.htm.
        return [part](const SeamCall& c) {
            return c.name.find(part) != std::string::npos ||
                   c.detail.find(part) != std::string::npos;
        };
    }

    FaultyFileOps() = default;
    FaultyFileOps(Call call, int error, Picks picks = holding("bad.htm")) {
        fail(call, error, std::move(picks));
    }
    // There is one fault at a time: a second fail replaces the first. It is not used up, so every
    // matching call fails until it is replaced.
    void fail(Call call, int error, Picks picks) { fault_ = Fault{call, error, std::move(picks)}; }

    // Runs under lock_, which is recursive, so the hook may use this object's file operations
    // itself. Those calls enter the hook again, so it must let its own calls pass, or it recurses
    // without end.
    std::function<void(const SeamCall&)> before; // a test's hook into the pass
    std::vector<SeamCall> calls;                 // every call, in order

    int openDirectory(const std::string& path, std::error_code& ec) override {
        if (enter({Call::OpenDirectory, path, {}}, ec))
            return -1;
        return named(path, PosixFileOps::openDirectory(path, ec));
    }
    bool listDirectory(int dirFd, std::vector<DirectoryEntry>& entries,
                       std::error_code& ec) override {
        return !enter({Call::ListDirectory, nameOf(dirFd), {}}, ec) &&
               PosixFileOps::listDirectory(dirFd, entries, ec);
    }
    int openDirectoryAt(int dirFd, const std::string& name, std::error_code& ec) override {
        if (enter({Call::OpenDirectoryAt, name, {}}, ec))
            return -1;
        // Its descriptor is known by its path, as one opened by path is.
        const std::string parent = nameOf(dirFd);
        return named(parent.empty() ? name : parent + "/" + name,
                     PosixFileOps::openDirectoryAt(dirFd, name, ec));
    }
    bool makeDirectoryAt(int dirFd, const std::string& name, std::error_code& ec) override {
        return !enter({Call::MakeDirectory, name, {}}, ec) &&
               PosixFileOps::makeDirectoryAt(dirFd, name, ec);
    }
    bool removeDirectoryAt(int dirFd, const std::string& name, std::error_code& ec) override {
        return !enter({Call::RemoveDirectory, name, {}}, ec) &&
               PosixFileOps::removeDirectoryAt(dirFd, name, ec);
    }
    int createNewAt(int dirFd, const std::string& name, std::error_code& ec) override {
        if (enter({Call::CreateUnique, name, {}}, ec))
            return -1;
        return named(name, PosixFileOps::createNewAt(dirFd, name, ec));
    }
    int createUnnamedAt(int dirFd, std::error_code& ec) override {
        const std::string directory = nameOf(dirFd);
        if (enter({Call::CreateUnnamed, directory, {}}, ec))
            return -1;
        return named(directory, PosixFileOps::createUnnamedAt(dirFd, ec));
    }
    bool rewind(int fd, std::error_code& ec) override {
        return !enter({Call::Rewind, nameOf(fd), {}}, ec) && PosixFileOps::rewind(fd, ec);
    }
    bool renameNoReplaceAt(int fromDir, const std::string& from, int toDir, const std::string& to,
                           std::error_code& ec) override {
        return !enter({Call::Rename, from, to}, ec) &&
               PosixFileOps::renameNoReplaceAt(fromDir, from, toDir, to, ec);
    }
    bool lock(int fd, FileLock kind, std::error_code& ec) override {
        return !enter({Call::Lock, nameOf(fd), {}}, ec) && PosixFileOps::lock(fd, kind, ec);
    }
    int openDirectoryBeneath(int dirFd, const std::string& relative, std::error_code& ec) override {
        if (enter({Call::OpenDirectoryBeneath, relative, {}}, ec))
            return -1;
        return named(relative, PosixFileOps::openDirectoryBeneath(dirFd, relative, ec));
    }
    std::optional<std::string> readLinkAt(int dirFd, const std::string& name,
                                          std::error_code& ec) override {
        if (enter({Call::ReadLink, name, {}}, ec))
            return std::nullopt;
        return PosixFileOps::readLinkAt(dirFd, name, ec);
    }
    int openForReadingAt(int dirFd, const std::string& name, std::error_code& ec) override {
        if (enter({Call::OpenForReading, name, {}}, ec))
            return -1;
        return named(name, PosixFileOps::openForReadingAt(dirFd, name, ec));
    }
    int openForWritingAt(int dirFd, const std::string& name, std::error_code& ec) override {
        if (enter({Call::OpenForWriting, name, {}}, ec))
            return -1;
        return named(name, PosixFileOps::openForWritingAt(dirFd, name, ec));
    }
    int createUniqueAt(int dirFd, const std::string& prefix, std::string& createdName,
                       std::error_code& ec) override {
        if (enter({Call::CreateUnique, prefix, {}}, ec))
            return -1;
        const int fd = PosixFileOps::createUniqueAt(dirFd, prefix, createdName, ec);
        return fd < 0 ? fd : named(createdName, fd);
    }
    bool statusAt(int dirFd, const std::string& name, FileStatus& status,
                  std::error_code& ec) override {
        return !enter({Call::StatusAt, name, {}}, ec) &&
               PosixFileOps::statusAt(dirFd, name, status, ec);
    }
    bool renameAt(int fromDir, const std::string& from, int toDir, const std::string& to,
                  std::error_code& ec) override {
        return !enter({Call::Rename, from, to}, ec) &&
               PosixFileOps::renameAt(fromDir, from, toDir, to, ec);
    }
    bool linkAt(int fd, int dirFd, const std::string& name, std::error_code& ec) override {
        return !enter({Call::Link, nameOf(fd), name}, ec) &&
               PosixFileOps::linkAt(fd, dirFd, name, ec);
    }
    bool removeAt(int dirFd, const std::string& name, std::error_code& ec) override {
        return !enter({Call::Remove, name, {}}, ec) && PosixFileOps::removeAt(dirFd, name, ec);
    }
    std::ptrdiff_t read(int fd, char* buffer, std::size_t size, std::error_code& ec) override {
        if (enter({Call::Read, nameOf(fd), {}}, ec))
            return -1;
        return PosixFileOps::read(fd, buffer, size, ec);
    }
    std::ptrdiff_t readAt(int fd, char* buffer, std::size_t size, std::uint64_t offset,
                          std::error_code& ec) override {
        if (enter({Call::ReadAt, nameOf(fd), {}}, ec))
            return -1;
        return PosixFileOps::readAt(fd, buffer, size, offset, ec);
    }
    bool writeAll(int fd, const char* data, std::size_t size, std::error_code& ec) override {
        return !enter({Call::Write, nameOf(fd), {}}, ec) &&
               PosixFileOps::writeAll(fd, data, size, ec);
    }
    bool close(int fd, std::error_code& ec) override {
        const SeamCall call{Call::Close, nameOf(fd), {}};
        {
            const std::lock_guard guard(lock_);
            names_.erase(fd);
        }
        std::error_code injected;
        const bool failing = enter(call, injected);
        const bool closed = PosixFileOps::close(fd, ec); // the descriptor is gone either way
        if (failing)
            ec = injected;
        return closed && !failing;
    }
    bool status(int fd, FileStatus& status, std::error_code& ec) override {
        return !enter({Call::Status, nameOf(fd), {}}, ec) && PosixFileOps::status(fd, status, ec);
    }
    bool openNowhereElse(int fd, std::error_code& ec) override {
        return !enter({Call::OpenNowhereElse, nameOf(fd), {}}, ec) &&
               PosixFileOps::openNowhereElse(fd, ec);
    }
    bool truncate(int fd, std::uint64_t size, std::error_code& ec) override {
        return !enter({Call::Truncate, nameOf(fd), std::to_string(size)}, ec) &&
               PosixFileOps::truncate(fd, size, ec);
    }
    bool applyModeAndOwner(int fd, const FileStatus& status, std::error_code& ec) override {
        return !enter({Call::ApplyModeAndOwner, nameOf(fd), {}}, ec) &&
               PosixFileOps::applyModeAndOwner(fd, status, ec);
    }
    bool setModificationTime(int fd, const timespec& modified, std::error_code& ec) override {
        return !enter({Call::SetModificationTime, nameOf(fd), {}}, ec) &&
               PosixFileOps::setModificationTime(fd, modified, ec);
    }
    bool listAttributes(int fd, std::vector<ExtendedAttribute>& attributes,
                        std::error_code& ec) override {
        return !enter({Call::ListAttributes, nameOf(fd), {}}, ec) &&
               PosixFileOps::listAttributes(fd, attributes, ec);
    }
    bool setAttribute(int fd, const ExtendedAttribute& attribute, std::error_code& ec) override {
        return !enter({Call::SetAttribute, nameOf(fd), attribute.name}, ec) &&
               PosixFileOps::setAttribute(fd, attribute, ec);
    }
    bool syncData(int fd, std::error_code& ec) override {
        return !enter({Call::SyncData, nameOf(fd), {}}, ec) && PosixFileOps::syncData(fd, ec);
    }
    bool startWriteback(int fd, std::uint64_t offset, std::uint64_t size,
                        std::error_code& ec) override {
        return !enter({Call::StartWriteback, nameOf(fd), {}}, ec) &&
               PosixFileOps::startWriteback(fd, offset, size, ec);
    }
    bool syncFileSystem(int fd, std::error_code& ec) override {
        return !enter({Call::SyncFileSystem, nameOf(fd), {}}, ec) &&
               PosixFileOps::syncFileSystem(fd, ec);
    }
    bool syncDirectory(int dirFd, std::error_code& ec) override {
        return !enter({Call::SyncDirectory, nameOf(dirFd), {}}, ec) &&
               PosixFileOps::syncDirectory(dirFd, ec);
    }

    // The calls of one kind, in order.
    std::vector<SeamCall> callsOf(Call kind) const {
        std::vector<SeamCall> found;
        for (const SeamCall& c : calls)
            if (c.call == kind)
                found.push_back(c);
        return found;
    }

private:
    struct Fault {
        Call call;
        int error;
        Picks picks;
    };

    // Records the call and runs the hook; true when the call is to fail, with ec set. Pages
    // may be worked side by side: one call at a time is recorded and hooked.
    bool enter(const SeamCall& call, std::error_code& ec) {
        // Held through the record, the hook and the pick, but released before the real operation,
        // which may thus run beside others. A counter in a pick needs no guard of its own.
        const std::lock_guard guard(lock_);
        calls.push_back(call);
        // After the record, so the hook finds this call last in calls; before the fault check, so
        // a fault it sets with fail strikes this same call.
        if (before)
            before(call);
        // The kind is tested first, so picks is asked about calls of the chosen kind and no
        // others.
        if (!fault_ || fault_->call != call.call || !fault_->picks(call))
            return false;
        // error is an errno value such as ENOSPC; a call that passes leaves ec untouched here.
        ec.assign(fault_->error, std::system_category());
        return true;
    }
    // Returns fd as it came, so that it can wrap an open. A failed open, below zero, is not
    // remembered; a number used again takes the new name.
    int named(const std::string& name, int fd) {
        const std::lock_guard guard(lock_);
        if (fd >= 0)
            names_[fd] = name;
        return fd;
    }
    // Hands out a copy, as the map may change once the lock is released. A descriptor that was
    // never named gives an empty string, which holding("bad.htm") does not pick.
    std::string nameOf(int fd) const {
        const std::lock_guard guard(lock_);
        const auto found = names_.find(fd);
        return found == names_.end() ? std::string() : found->second;
    }

    std::optional<Fault> fault_;
    std::map<int, std::string> names_;
    mutable std::recursive_mutex lock_;
};

} // namespace wendrix::testing
