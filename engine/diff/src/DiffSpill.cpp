/*
 * Keeps a growing run of bytes in memory and moves it to an unnamed temporary file once it
 * outgrows a fixed buffer. The bytes are the file part, inFile_ long, followed by memory_, so
 * whatever adds to the file first writes memory_ out. Reads, writes and copies pass explicit
 * offsets and do not rely on the descriptor's own position. A read, write, copy or cut that fails
 * ends in a RunFailure.
 */
#include "wendrix/diff/DiffSpill.h"

#include "wendrix/fs/PosixFileOps.h"
#include "wendrix/pass/RewriteFiles.h"
#include "wendrix/seam/Messages.h"
#include "wendrix/seam/RunError.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace wendrix {

namespace {

// What a spill keeps in memory before it writes to its file, and reads back at a time.
constexpr std::size_t spillBufferSize = 256 * 1024;

[[noreturn]] void spillFailed(int error) {
    throw RunFailure(runErrorFrom(std::error_code(error, std::system_category()),
                                  messages::diffFileIn(temporaryDirectory())));
}

// A file without a name, the process's own (mode 0600) and gone when it is closed. The diff
// has no seam of its own: its spill is the system's.
int openSpillFile() {
    PosixFileOps files;
    std::error_code ec;
    const int directory = files.openDirectory(temporaryDirectory(), ec);
    const int fd = directory < 0 ? -1 : files.createUnnamedAt(directory, ec);
    if (directory >= 0) {
        // The close gets an error code of its own, so that ec still tells why the file could not
        // be created.
        std::error_code ignored;
        files.close(directory, ignored);
    }
    if (fd < 0)
        spillFailed(ec.value());
    return fd;
}

} // namespace

DiffSpill::~DiffSpill() {
    if (fd_ >= 0)
        ::close(fd_);
}

void DiffSpill::append(std::string_view bytes) {
    if (memory_.size() + bytes.size() <= spillBufferSize) {
        memory_.append(bytes);
        return;
    }
    // The older bytes go to the file first, which keeps the order. With 262,000 bytes held, 100
    // more stay in memory, while 200 more pass the limit of 262,144: the 262,000 are written out
    // and the 200 start memory_ anew.
    writeToFile(memory_);
    memory_.clear();
    if (bytes.size() > spillBufferSize)
        writeToFile(bytes);
    else
        memory_.append(bytes);
}

void DiffSpill::append(const DiffSpill& other) {
    if (other.inFile_ > 0 && copyFileOf(other)) {
        append(other.memory_);
        return;
    }
    other.read(0, other.size(), [this](std::string_view bytes) { append(bytes); });
}

void DiffSpill::swap(DiffSpill& other) noexcept {
    std::swap(fd_, other.fd_);
    std::swap(inFile_, other.inFile_);
    memory_.swap(other.memory_);
}

// Copies the file part of other after these bytes within the kernel; false where it cannot,
// before anything was copied.
bool DiffSpill::copyFileOf(const DiffSpill& other) {
    // Called even when memory_ is empty, because it also opens the file the copy needs as its
    // target.
    writeToFile(memory_);
    memory_.clear();
    loff_t from = 0;
    while (from < static_cast<loff_t>(other.inFile_)) {
        loff_t to = static_cast<loff_t>(inFile_);
        const ssize_t copied = ::copy_file_range(
            other.fd_, &from, fd_, &to,
            static_cast<std::size_t>(other.inFile_) - static_cast<std::size_t>(from), 0);
        if (copied < 0 && errno == EINTR)
            continue;
        // Only before the first byte is copied may append() fall back to read(); later, that would
        // add the copied bytes a second time.
        if (copied < 0 && from == 0 &&
            (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP))
            return false;
        // A copy of 0 bytes means the source ends before its inFile_; errno is not set then, so
        // EIO stands for it, and the loop cannot spin.
        if (copied <= 0)
            spillFailed(copied < 0 ? errno : EIO);
        inFile_ += static_cast<std::uint64_t>(copied);
    }
    return true;
}

void DiffSpill::truncate(std::uint64_t size) {
    // The cut falls in memory_ or past its end, and never lengthens it: with 100 bytes in the file
    // and 50 in memory, 120 leaves 20 in memory and 200 changes nothing.
    if (size >= inFile_) {
        memory_.resize(std::min<std::uint64_t>(memory_.size(), size - inFile_));
        return;
    }
    memory_.clear();
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0)
        spillFailed(errno);
    inFile_ = size;
}

void DiffSpill::read(std::uint64_t offset, std::uint64_t count,
                     const std::function<void(std::string_view)>& sink) const {
    if (offset < inFile_) {
        std::vector<char> buffer(spillBufferSize);
        // With 100 bytes in the file and 50 in memory, read(90, 30) takes 10 here, which leaves
        // offset 100 and count 20 for memory_.
        for (const std::uint64_t end = std::min(inFile_, offset + count); offset < end;) {
            const std::size_t want = std::min<std::uint64_t>(buffer.size(), end - offset);
            const ssize_t got = ::pread(fd_, buffer.data(), want, static_cast<off_t>(offset));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                spillFailed(got < 0 ? errno : EIO);
            sink({buffer.data(), static_cast<std::size_t>(got)});
            offset += static_cast<std::uint64_t>(got);
            count -= static_cast<std::uint64_t>(got);
        }
    }
    if (count == 0)
        return;
    const std::uint64_t from = offset - inFile_;
    sink(std::string_view(memory_).substr(from,
                                          std::min<std::uint64_t>(count, memory_.size() - from)));
}

void DiffSpill::writeToFile(std::string_view bytes) {
    if (fd_ < 0)
        fd_ = openSpillFile();
    while (!bytes.empty()) {
        const ssize_t put = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(inFile_));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            spillFailed(put < 0 ? errno : EIO);
        bytes.remove_prefix(static_cast<std::size_t>(put));
        inFile_ += static_cast<std::uint64_t>(put);
    }
}

} // namespace wendrix
