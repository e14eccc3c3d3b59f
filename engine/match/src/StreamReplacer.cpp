#include "wendrix/match/StreamReplacer.h"

#include "wendrix/fs/LineStream.h"
#include "wendrix/match/AsciiCase.h"
#include "wendrix/match/TextFinder.h"
#include "wendrix/seam/RunError.h"

#include <algorithm>
#include <cstring>

namespace wendrix {

StreamReplacer::StreamReplacer(FileOps& files, std::vector<char>& readBuffer,
                               std::vector<char>& upperBuffer)
    : files_(files), readBuffer_(readBuffer), upperBuffer_(upperBuffer) {}

std::int64_t StreamReplacer::run(int fd, const std::string& path, const StreamTexts& texts,
                                 ReplacementSink& out) {
    const std::size_t needleSize = texts.search.size();
    // The last needleSize - 1 bytes of a buffer may begin an occurrence that the next read
    // completes; they are carried to the front of the buffer.
    const std::size_t carryMost = needleSize - 1;
    const std::size_t capacity = std::max(streamBufferSize, 2 * needleSize);
    if (readBuffer_.size() < capacity)
        readBuffer_.resize(capacity);
    if (!texts.caseSensitive && upperBuffer_.size() < capacity)
        upperBuffer_.resize(capacity);
    const std::string needle = texts.caseSensitive ? texts.search : upperAscii(texts.search);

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
        std::string_view haystack = text;
        if (!texts.caseSensitive) {
            upperAsciiCopy(text.data(), size, upperBuffer_.data());
            haystack = std::string_view(upperBuffer_.data(), size);
        }
        const TextFinder finder(haystack, needle);
        std::size_t copied = 0;
        for (std::size_t found; (found = finder.findFrom(copied)) != std::string_view::npos;) {
            out.unchanged(text.substr(copied, found - copied));
            out.changed(texts.replace);
            ++replacements;
            copied = found + needleSize;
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
