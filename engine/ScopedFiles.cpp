/*
 * Ties each descriptor to an object's lifetime, so leaving by exception still releases it; -1
 * marks one already closed. Failures become RunFailure, except when closing a source or inside a
 * destructor. A copy's applyStatus must precede its close, as it works on the descriptor.
 */
#include "engine/ScopedFiles.h"

#include "engine/RunError.h"

namespace wendrix {

namespace {

// Only for the copies the pass makes: no one else may read them while they are written.
constexpr mode_t ownerReadWrite = 0600;

} // namespace

OpenedFile::OpenedFile(FileOps& files, std::string path) : files_(files), path_(std::move(path)) {
    std::error_code ec;
    fd_ = files_.openForReading(path_, ec);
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

CreatedFile::CreatedFile(FileOps& files, const std::string& dir, const std::string& prefix)
    : files_(files) {
    std::error_code ec;
    fd_ = files_.createUnique(dir, prefix, ownerReadWrite, path_, ec);
    // A constructor that throws gets no destructor call, so nothing is closed or removed after
    // this.
    if (fd_ < 0)
        throw RunFailure(runErrorFrom(ec, dir));
}

CreatedFile::~CreatedFile() {
    std::error_code ignored;
    if (fd_ >= 0)
        files_.close(fd_, ignored);
    // Without keep(), even a complete and closed copy is deleted here.
    if (!kept_)
        files_.remove(path_, ignored);
}

void CreatedFile::applyStatus(const FileStatus& status) {
    std::error_code ec;
    if (!files_.applyModeAndOwner(fd_, status, ec))
        throw RunFailure(runErrorFrom(ec, path_));
}

void CreatedFile::close() {
    if (fd_ < 0)
        return;
    std::error_code ec;
    const bool closed = files_.close(fd_, ec);
    // Cleared before the throw, so the destructor won't close the descriptor again but still
    // removes an unkept copy.
    fd_ = -1;
    if (!closed)
        throw RunFailure(runErrorFrom(ec, path_));
}

} // namespace wendrix
