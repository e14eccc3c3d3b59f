/*
 * Reads a page from start to end, one buffer at a time, through a link scanner and returns the
 * ranges it found, with failures raised as a RunFailure naming the page.
 */
#include "PagePlaces.h"

#include "wendrix/scope/LinkPlaces.h"
#include "wendrix/seam/RunError.h"

namespace wendrix {

// The buffer is scratch space: the caller's line reader fills the same one afterwards.
std::vector<PlaceRange> linkPlacesOf(FileOps& files, const OpenedFile& source,
                                     std::span<char> buffer, const MatchFlags& flags,
                                     const std::optional<PageEncoding>& encoding) {
    LinkScanOptions options;
    options.inScripts = flags.inScripts;
    options.kind = pageKindNamed(source.path()); // a style sheet, a sitemap, a robots.txt
    options.encoding = encoding;
    try {
        LinkScanner scanner(options);
        std::uint64_t offset = 0;
        for (;;) {
            std::error_code ec;
            const std::ptrdiff_t got =
                files.readAt(source.fd(), buffer.data(), buffer.size(), offset, ec);
            // Tested before the cast below, which would turn a negative count into a huge size.
            if (got < 0)
                throw RunFailure(runErrorFrom(ec, source.path()));
            if (got == 0)
                break;
            scanner.feed({buffer.data(), static_cast<std::size_t>(got)});
            // Advances by what was read, not by the buffer's size: after 1000 bytes into a
            // 4096-byte buffer, the next read starts at 1000.
            offset += static_cast<std::uint64_t>(got);
        }
        scanner.finish();
        return scanner.takePlaces();
    } catch (const LinkPlacesTooMany& tooMany) {
        throw RunFailure({ownMessage, source.path() + ": " + tooMany.what()});
    }
}

} // namespace wendrix
