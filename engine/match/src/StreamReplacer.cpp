#include "wendrix/match/StreamReplacer.h"

#include "wendrix/fs/LineStream.h"
#include "wendrix/seam/RunError.h"

#include <algorithm>
#include <cstring>

namespace wendrix {

StreamReplacer::StreamReplacer(FileOps& files, std::vector<char>& readBuffer)
    : files_(files), readBuffer_(readBuffer) {}

std::int64_t StreamReplacer::run(int fd, const std::string& path, PageMatcher& matcher,
                                 ReplacementSink& out, std::int64_t limit, std::string_view head) {
    const std::size_t needleSize = matcher.matcher().longest(); // of the longest occurrence
    // The last needleSize - 1 bytes of a buffer may begin an occurrence that the next read
    // completes; they are carried to the front of the buffer.
    const std::size_t carryMost = needleSize - 1;
    const std::size_t capacity = std::max({streamBufferSize, 2 * needleSize, 2 * head.size()});
    if (readBuffer_.size() < capacity)
        readBuffer_.resize(capacity);
    if (!head.empty())
        std::memcpy(readBuffer_.data(), head.data(), head.size());

    std::int64_t replacements = 0;
    std::size_t carried = head.size();
    for (;;) {
        const std::size_t got = readMore(fd, path, carried, capacity - carried);
        const std::size_t size = carried + got;
        const std::string_view text(readBuffer_.data(), size);
        matcher.start(text);
        std::size_t copied = 0;
        for (Occurrence found;
             (limit <= 0 || replacements < limit) && matcher.next(copied, found);) {
            // A longer occurrence at the same place may end in the next read: one that could
            // reach past the buffer waits for it, among the bytes carried.
            if (got != 0 && found.start + needleSize > size)
                break;
            out.unchanged(text.substr(copied, found.start - copied));
            out.changed(matcher.replacement());
            ++replacements;
            copied = found.start + found.size;
        }
        if (got == 0 || (limit > 0 && replacements >= limit)) {
            out.unchanged(text.substr(copied));
            copyRest(fd, path, got == 0, out);
            return replacements;
        }
        const std::size_t keepFrom = std::max(copied, size > carryMost ? size - carryMost : 0);
        out.unchanged(text.substr(copied, keepFrom - copied));
        carried = size - keepFrom;
        std::memmove(readBuffer_.data(), readBuffer_.data() + keepFrom, carried);
    }
}

std::size_t StreamReplacer::readMore(int fd, const std::string& path, std::size_t at,
                                     std::size_t room) {
    std::error_code ec;
    const std::ptrdiff_t got = files_.read(fd, readBuffer_.data() + at, room, ec);
    if (got < 0)
        throw RunFailure(runErrorFrom(ec, path));
    return static_cast<std::size_t>(got);
}

// Past the last replacement allowed, the bytes go on as they are.
void StreamReplacer::copyRest(int fd, const std::string& path, bool atEnd, ReplacementSink& out) {
    while (!atEnd) {
        const std::size_t got = readMore(fd, path, 0, readBuffer_.size());
        out.unchanged({readBuffer_.data(), got});
        atEnd = got == 0;
    }
}

} // namespace wendrix
