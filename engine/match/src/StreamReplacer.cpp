#include "wendrix/match/StreamReplacer.h"

#include "wendrix/fs/LineStream.h"
#include "wendrix/seam/RunError.h"

#include <algorithm>
#include <cstring>

namespace wendrix {

StreamReplacer::StreamReplacer(FileOps& files, std::vector<char>& readBuffer)
    : files_(files), readBuffer_(readBuffer) {}

std::int64_t StreamReplacer::run(int fd, const std::string& path, PageMatcher& matcher,
                                 ReplacementSink& out) {
    const std::size_t needleSize = matcher.matcher().longest(); // of the longest occurrence
    // The last needleSize - 1 bytes of a buffer may begin an occurrence that the next read
    // completes; they are carried to the front of the buffer.
    const std::size_t carryMost = needleSize - 1;
    const std::size_t capacity = std::max(streamBufferSize, 2 * needleSize);
    if (readBuffer_.size() < capacity)
        readBuffer_.resize(capacity);

    std::int64_t replacements = 0;
    std::size_t carried = 0;
    for (;;) {
        std::error_code ec;
        const std::ptrdiff_t got =
            files_.read(fd, readBuffer_.data() + carried, capacity - carried, ec);
        if (got < 0)
            throw RunFailure(runErrorFrom(ec, path));
        const std::size_t size = carried + static_cast<std::size_t>(got);
        const std::string_view text(readBuffer_.data(), size);
        matcher.start(text);
        std::size_t copied = 0;
        for (Occurrence found; matcher.next(copied, found);) {
            // A longer occurrence at the same place may end in the next read: one that could
            // reach past the buffer waits for it, among the bytes carried.
            if (got != 0 && found.start + needleSize > size)
                break;
            out.unchanged(text.substr(copied, found.start - copied));
            out.changed(matcher.replacement());
            ++replacements;
            copied = found.start + found.size;
        }
        if (got == 0) {
            out.unchanged(text.substr(copied));
            return replacements;
        }
        const std::size_t keepFrom = std::max(copied, size > carryMost ? size - carryMost : 0);
        out.unchanged(text.substr(copied, keepFrom - copied));
        carried = size - keepFrom;
        std::memmove(readBuffer_.data(), readBuffer_.data() + keepFrom, carried);
    }
}

} // namespace wendrix
