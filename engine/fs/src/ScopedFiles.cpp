#include "wendrix/fs/ScopedFiles.h"

#include "wendrix/fs/Paths.h"
#include "wendrix/seam/RunError.h"

namespace wendrix {

OpenedDirectory::OpenedDirectory(FileOps& files, std::string path)
    : files_(files), path_(std::move(path)) {
    std::error_code ec;
    fd_ = files_.openDirectory(path_, ec);
    if (fd_ < 0)
        throw RunFailure(runErrorFrom(ec, path_));
}

OpenedDirectory::OpenedDirectory(FileOps& files, int fd, std::string path)
    : files_(files), path_(std::move(path)), fd_(fd) {}

OpenedDirectory::~OpenedDirectory() {
    std::error_code ignored;
    files_.close(fd_, ignored);
}

std::string OpenedDirectory::pathOf(const std::string& name) const {
    return joinPath(path_, name);
}

OpenedFile::OpenedFile(FileOps& files, const OpenedDirectory& dir, std::string name)
    : files_(files), name_(std::move(name)), path_(dir.pathOf(name_)) {
    std::error_code ec;
    fd_ = files_.openForReadingAt(dir.fd(), name_, ec);
    if (fd_ < 0)
        throw RunFailure(runErrorFrom(ec, path_));
}

OpenedFile::~OpenedFile() {
    close();
}

FileStatus OpenedFile::status() const {
    FileStatus status;
    std::error_code ec;
    if (!files_.status(fd_, status, ec))
        throw RunFailure(runErrorFrom(ec, path_));
    return status;
}

void OpenedFile::close() {
    if (fd_ < 0)
        return;
    std::error_code ignored;
    files_.close(fd_, ignored);
    fd_ = -1;
}

CreatedFile::CreatedFile(FileOps& files, const OpenedDirectory& dir, const std::string& prefix,
                         const std::string& shownPath)
    : files_(files), dirFd_(dir.fd()) {
    std::error_code ec;
    fd_ = files_.createUniqueAt(dirFd_, prefix, name_, ec);
    if (fd_ < 0) // a read-only directory: the message names what could not be written
        throw RunFailure(runErrorFrom(ec, shownPath.empty() ? dir.path() : shownPath));
    path_ = shownPath.empty() ? dir.pathOf(name_) : shownPath;
}

CreatedFile::~CreatedFile() {
    std::error_code ignored;
    if (fd_ >= 0)
        files_.close(fd_, ignored);
    if (!kept_)
        files_.removeAt(dirFd_, name_, ignored);
}

FileStatus CreatedFile::status() const {
    FileStatus status;
    std::error_code ec;
    if (!files_.status(fd_, status, ec))
        throw RunFailure(runErrorFrom(ec, path_));
    return status;
}

void CreatedFile::write(const char* data, std::size_t size) {
    std::error_code ec;
    if (!files_.writeAll(fd_, data, size, ec))
        throw RunFailure(runErrorFrom(ec, path_));
    synced_ = false;
    written_ += size;
    if (written_ - writtenBack_ >= writebackPiece) {
        // Only a head start for the flush: where the system declines, the flush does it all.
        files_.startWriteback(fd_, writtenBack_, written_ - writtenBack_, ec);
        writtenBack_ = written_;
    }
}

void CreatedFile::syncData() {
    std::error_code ec;
    if (!files_.syncData(fd_, ec))
        throw RunFailure(runErrorFrom(ec, path_));
    synced_ = true;
}

void CreatedFile::close() {
    if (fd_ < 0)
        return;
    std::error_code ec;
    const bool closed = files_.close(fd_, ec);
    fd_ = -1;
    if (!closed)
        throw RunFailure(runErrorFrom(ec, path_));
}

} // namespace wendrix
