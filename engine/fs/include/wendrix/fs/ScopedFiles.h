#pragma once
// Descriptors of one file's work that close (and, for files the pass created, vanish)
// on every way out, so that a failure leaves no descriptor open and no stray copy.
// Failures throw RunFailure naming the path.

#include "wendrix/seam/FileOps.h"
#include "wendrix/seam/RunJournal.h"

#include <string>

namespace wendrix {

// A directory opened by path, or by name inside another without following a link; its
// descriptor anchors every step inside it.
class OpenedDirectory {
public:
    OpenedDirectory(FileOps& files, std::string path);
    OpenedDirectory(FileOps& files, const OpenedDirectory& parent, const std::string& name);
    // Takes over fd, a directory already open, named path in messages.
    OpenedDirectory(FileOps& files, int fd, std::string path);
    ~OpenedDirectory();
    OpenedDirectory(const OpenedDirectory&) = delete;
    OpenedDirectory& operator=(const OpenedDirectory&) = delete;

    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    std::string pathOf(const std::string& name) const; // for messages
    // The directory was renamed: messages name it by its new path.
    void renamedTo(std::string path) { path_ = std::move(path); }

private:
    FileOps& files_;
    std::string path_;
    int fd_;
};

// A file of a directory opened for reading, never through a link.
class OpenedFile {
public:
    OpenedFile(FileOps& files, const OpenedDirectory& dir, std::string name);
    ~OpenedFile();
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    int fd() const { return fd_; }
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    FileStatus status() const;
    void close(); // a read-only file has nothing to lose: errors are not reported

private:
    FileOps& files_;
    std::string name_;
    std::string path_;
    int fd_;
};

// A new file under a fresh unique name in a directory, mode 0600, open for writing;
// removed on destruction unless kept. Messages name it by shownPath where one is given:
// the file it is made to become, rather than its random name. With a ledger, the name is
// handed to it before the file is made, and the file once it is.
class CreatedFile {
public:
    CreatedFile(FileOps& files, const OpenedDirectory& dir, const std::string& prefix,
                const std::string& shownPath = {}, CopyLedger* ledger = nullptr);
    ~CreatedFile();
    CreatedFile(const CreatedFile&) = delete;
    CreatedFile& operator=(const CreatedFile&) = delete;

    int fd() const { return fd_; }
    int dirFd() const { return dirFd_; }
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    FileStatus status() const;
    // Large files are sent to disk as they are written, a piece at a time.
    void write(const char* data, std::size_t size);
    void syncData();
    // Sends what is not on its way to disk yet, without waiting: a flush that comes later
    // (the batch's) then finds it there, instead of having all of it to write.
    void startWriteback();
    bool synced() const { return synced_; } // nothing written since the last syncData
    std::uint64_t written() const { return written_; }
    void close();                 // a failure means the file is incomplete
    void keep() { kept_ = true; } // renamed into place

private:
    void createNamed(const OpenedDirectory& dir, const std::string& prefix,
                     const std::string& shownPath, CopyLedger& ledger);

    FileOps& files_;
    int dirFd_;
    std::string name_;
    std::string path_;
    int fd_ = -1;
    bool kept_ = false;
    bool synced_ = false;
    std::uint64_t written_ = 0;
    std::uint64_t writtenBack_ = 0; // the start of what has not been sent to disk yet
};

// A new file without a name in a directory, mode 0600, open for reading and writing and
// closed on destruction: however the process ends, nothing of it is left behind. Messages
// name the directory, the file having no path of its own.
class UnnamedFile {
public:
    UnnamedFile(FileOps& files, const OpenedDirectory& dir);
    ~UnnamedFile();
    UnnamedFile(const UnnamedFile&) = delete;
    UnnamedFile& operator=(const UnnamedFile&) = delete;

    int fd() const { return fd_; }
    void write(const char* data, std::size_t size);
    void rewind(); // what was written is read from its start

private:
    FileOps& files_;
    std::string path_;
    int fd_;
};

// A copy at least this large is flushed on its own, having been sent to disk while it
// was written; smaller ones wait for their batch's one flush.
inline constexpr std::uint64_t writebackPiece = 8ULL << 20;

} // namespace wendrix
