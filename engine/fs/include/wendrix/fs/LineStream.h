#pragma once
// Buffered line reading over FileOps: one system call per buffer, never per byte.
// Failures throw RunFailure naming the file.

#include "wendrix/seam/FileOps.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace wendrix {

inline constexpr std::size_t streamBufferSize = 256 * 1024;

// The buffers are the caller's, so that a pass over many small files reuses them.
class LineReader {
public:
    // text excludes the LF; endsWithLf is false only for a last line that has none.
    using Emit = std::function<void(std::string_view text, bool endsWithLf)>;

    LineReader(FileOps& files, int fd, std::string path, std::span<char> buffer);

    // Hands over every line in file order. With wholeLines false each call carries one
    // line; with it true a call may carry several complete lines joined by their LFs,
    // which is the same text for any search that cannot match an LF. head holds bytes of
    // the stream read before fd's.
    void forEach(bool wholeLines, const Emit& emit, std::string_view head = {});

private:
    void takeChunk(std::string_view chunk, bool wholeLines, const Emit& emit);

    FileOps& files_;
    int fd_;
    std::string path_;
    std::span<char> buffer_;
    std::string pending_; // a line begun in an earlier chunk
};

} // namespace wendrix
