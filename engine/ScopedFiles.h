#pragma once
// Descriptors of one file's work that close (and, for files the pass created, vanish)
// on every way out, so that a failure leaves no descriptor open and no stray copy.

#include "engine/FileOps.h"

#include <string>

namespace wendrix {

// A file opened for reading; failures throw RunFailure naming the path.
class OpenedFile {
public:
    OpenedFile(FileOps& files, std::string path);
    ~OpenedFile();
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    FileStatus status() const;
    void close(); // a read-only file has nothing to lose: errors are not reported

private:
    FileOps& files_;
    std::string path_;
    int fd_;
};

// A new file under a fresh unique name in dir, open for writing; removed on destruction
// unless kept.
class CreatedFile {
public:
    CreatedFile(FileOps& files, const std::string& dir, const std::string& prefix);
    ~CreatedFile();
    CreatedFile(const CreatedFile&) = delete;
    CreatedFile& operator=(const CreatedFile&) = delete;

    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    void applyStatus(const FileStatus& status); // mode, and owner where allowed
    void close();                               // a failure means the file is incomplete
    void keep() { kept_ = true; }               // renamed into place, or left for the user

private:
    FileOps& files_;
    std::string path_;
    int fd_ = -1;
    bool kept_ = false;
};

} // namespace wendrix
