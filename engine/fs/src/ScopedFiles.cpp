/*
 * Ties descriptors to the lifetime of objects: directories, files opened for reading, newly
 * created copies and files without a name. Constructors and working calls turn a failed operation
 * into a RunFailure that names a path, while destructors ignore errors. A created copy also owns
 * its name in the directory and removes it at the end unless it was kept. It borrows the
 * directory's descriptor for that, so the directory must outlive it.
 */
#include "wendrix/fs/ScopedFiles.h"

#include "wendrix/fs/Paths.h"
#include "wendrix/fs/RandomNames.h"
#include "wendrix/seam/Messages.h"
#include "wendrix/seam/RunError.h"

namespace wendrix {

OpenedDirectory::OpenedDirectory(FileOps& files, std::string path)
    : files_(files), path_(std::move(path)) {
    std::error_code ec;
    fd_ = files_.openDirectory(path_, ec);
    if (fd_ < 0)
        throw RunFailure(runErrorFrom(ec, path_));
}

// Opened by name below the parent's descriptor; the joined path serves for messages and for
// pathOf().
OpenedDirectory::OpenedDirectory(FileOps& files, const OpenedDirectory& parent,
                                 const std::string& name)
    : files_(files), path_(parent.pathOf(name)) {
    std::error_code ec;
    fd_ = files_.openDirectoryAt(parent.fd(), name, ec);
    if (fd_ < 0)
        throw RunFailure(runErrorFrom(ec, path_));
}

// Takes over fd, which the destructor closes. The path is taken as given and not checked against
// the descriptor.
OpenedDirectory::OpenedDirectory(FileOps& files, int fd, std::string path)
    : files_(files), path_(std::move(path)), fd_(fd) {}

OpenedDirectory::~OpenedDirectory() {
    std::error_code ignored;
    files_.close(fd_, ignored);
}

std::string OpenedDirectory::pathOf(const std::string& name) const {
    return joinPath(path_, name);
}

// The path is built from name_, since the parameter has been moved from by then; this needs name_
// to be declared before path_.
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
    // Makes a second close, such as the destructor's, do nothing; the number may belong to another
    // file by then.
    fd_ = -1;
}

// With a ledger the name is recorded before the file is made and its status after. An empty
// shownPath means that messages use the copy's own path, or the directory's where creating fails.
CreatedFile::CreatedFile(FileOps& files, const OpenedDirectory& dir, const std::string& prefix,
                         const std::string& shownPath, CopyLedger* ledger)
    : files_(files), dirFd_(dir.fd()) {
    if (ledger) {
        createNamed(dir, prefix, shownPath, *ledger);
    } else {
        std::error_code ec;
        fd_ = files_.createUniqueAt(dirFd_, prefix, name_, ec);
        if (fd_ < 0) // a read-only directory: the message names what could not be written
            throw RunFailure(runErrorFrom(ec, shownPath.empty() ? dir.path() : shownPath));
    }
    path_ = shownPath.empty() ? dir.pathOf(name_) : shownPath;
    if (!ledger)
        return;
    try {
        ledger->made(name_, status());
    } catch (const RunFailure&) {
        // The destructor does not run for an object whose constructor throws, so the descriptor
        // and the name are cleaned up here.
        std::error_code ignored;
        files_.close(fd_, ignored);
        files_.removeAt(dirFd_, name_, ignored);
        throw;
    }
}

// The ledger has each name before the file exists, so that a kill at any moment leaves
// no file it does not know of.
void CreatedFile::createNamed(const OpenedDirectory& dir, const std::string& prefix,
                              const std::string& shownPath, CopyLedger& ledger) {
    constexpr int attempts = 100;
    std::error_code ec;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        std::string name = randomName(prefix);
        try {
            ledger.naming(dirFd_, name);
        } catch (const RunFailure& failure) {
            // Keeps the error's number and puts in front of its description which copy could not
            // be named.
            const RunError& error = failure.error();
            throw RunFailure({error.number, messages::copyNotNamed(
                                                shownPath.empty() ? dir.pathOf(name) : shownPath) +
                                                error.description});
        }
        fd_ = files_.createNewAt(dirFd_, name, ec);
        if (fd_ >= 0) {
            name_ = std::move(name);
            return;
        }
        // Only a name already taken is worth another random one; other errors would come again.
        // After the last attempt the taken name is the error reported.
        if (ec != std::errc::file_exists)
            break;
    }
    throw RunFailure(runErrorFrom(ec, shownPath.empty() ? dir.path() : shownPath));
}

CreatedFile::~CreatedFile() {
    std::error_code ignored;
    // Still open only where close() was not called. The name is removed whether or not the
    // descriptor was closed before.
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
    // New data makes an earlier syncData() incomplete.
    synced_ = false;
    written_ += size;
    // Counts bytes not yet handed to writeback. With a piece of 100 and writes of 60, the first
    // leaves 60 waiting; the second makes 120, so the range from 0 with length 120 is started and
    // the count is back at 0.
    if (written_ - writtenBack_ >= writebackPiece) {
        // Only a head start for the flush: where the system declines, the flush does it all.
        files_.startWriteback(fd_, writtenBack_, written_ - writtenBack_, ec);
        writtenBack_ = written_;
    }
}

// Starts the remainder that stayed below a full piece in write().
void CreatedFile::startWriteback() {
    if (written_ == writtenBack_)
        return;
    std::error_code ignored; // a head start only, as above
    files_.startWriteback(fd_, writtenBack_, written_ - writtenBack_, ignored);
    writtenBack_ = written_;
}

void CreatedFile::syncData() {
    std::error_code ec;
    if (!files_.syncData(fd_, ec))
        throw RunFailure(runErrorFrom(ec, path_));
    synced_ = true;
    // Everything written has been flushed, so a later startWriteback() finds nothing to do.
    writtenBack_ = written_;
}

void CreatedFile::close() {
    if (fd_ < 0)
        return;
    std::error_code ec;
    const bool closed = files_.close(fd_, ec);
    // Cleared before the throw, so that the destructor does not close the same number again after
    // a failed close.
    fd_ = -1;
    if (!closed)
        throw RunFailure(runErrorFrom(ec, path_));
}

// Having no name of its own, the file is reported under the directory's path, and the destructor
// has nothing to remove.
UnnamedFile::UnnamedFile(FileOps& files, const OpenedDirectory& dir)
    : files_(files), path_(dir.path()) {
    std::error_code ec;
    fd_ = files_.createUnnamedAt(dir.fd(), ec);
    if (fd_ < 0)
        throw RunFailure(runErrorFrom(ec, path_));
}

UnnamedFile::~UnnamedFile() {
    std::error_code ignored;
    files_.close(fd_, ignored);
}

void UnnamedFile::write(const char* data, std::size_t size) {
    std::error_code ec;
    if (!files_.writeAll(fd_, data, size, ec))
        throw RunFailure(runErrorFrom(ec, path_));
}

// Writing leaves the position at the end of the data; this takes it back to the start for reading
// through the same descriptor.
void UnnamedFile::rewind() {
    std::error_code ec;
    if (!files_.rewind(fd_, ec))
        throw RunFailure(runErrorFrom(ec, path_));
}

} // namespace wendrix
