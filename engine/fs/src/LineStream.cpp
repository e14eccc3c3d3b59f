/*
 * Cuts a descriptor's bytes into lines, or into blocks of whole lines, and hands them to a
 * callback without their final newline. A line split between reads is gathered in pending_ until
 * its end arrives.
 */
#include "wendrix/fs/LineStream.h"

#include "wendrix/seam/RunError.h"

#include <cstring>

namespace wendrix {

namespace {

// Up to buffer's size of bytes; 0 at the end.
std::size_t readChunk(FileOps& files, int fd, std::span<char> buffer, const std::string& path) {
    std::error_code ec;
    const std::ptrdiff_t got = files.read(fd, buffer.data(), buffer.size(), ec);
    if (got < 0)
        throw RunFailure(runErrorFrom(ec, path));
    return static_cast<std::size_t>(got);
}

} // namespace

LineReader::LineReader(FileOps& files, int fd, std::string path, std::span<char> buffer)
    : files_(files), fd_(fd), path_(std::move(path)), buffer_(buffer) {}

void LineReader::forEach(bool wholeLines, const Emit& emit, std::string_view head) {
    if (!head.empty())
        takeChunk(head, wholeLines, emit);
    while (const std::size_t got = readChunk(files_, fd_, buffer_, path_))
        takeChunk({buffer_.data(), got}, wholeLines, emit);
    // What is left had no newline, which the false tells the callback; text ending in a newline
    // leaves nothing here.
    if (!pending_.empty())
        emit(pending_, false);
    pending_.clear();
}

void LineReader::takeChunk(std::string_view chunk, bool wholeLines, const Emit& emit) {
    if (!pending_.empty()) {
        const std::size_t lf = chunk.find('\n');
        if (lf == std::string_view::npos) {
            pending_.append(chunk);
            return;
        }
        // The completed line goes out alone, even when whole blocks are wanted.
        pending_.append(chunk.substr(0, lf));
        emit(pending_, true);
        pending_.clear();
        chunk.remove_prefix(lf + 1);
    }
    // From "a\nb\nc" a block run emits "a\nb" once, a line run "a" then "b"; both keep "c".
    if (wholeLines) {
        const void* last = memrchr(chunk.data(), '\n', chunk.size());
        if (last) {
            const auto end =
                static_cast<std::size_t>(static_cast<const char*>(last) - chunk.data());
            emit(chunk.substr(0, end), true);
            chunk.remove_prefix(end + 1);
        }
    } else {
        for (std::size_t lf; (lf = chunk.find('\n')) != std::string_view::npos;) {
            emit(chunk.substr(0, lf), true);
            chunk.remove_prefix(lf + 1);
        }
    }
    // Copied, because the next read overwrites the buffer chunk points into.
    pending_.assign(chunk);
}

} // namespace wendrix
