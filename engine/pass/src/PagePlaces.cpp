#include "PagePlaces.h"

#include "wendrix/scope/LinkPlaces.h"
#include "wendrix/seam/RunError.h"

#include <algorithm>
#include <string_view>

namespace wendrix {

namespace {

// A page named as a style sheet is read as CSS: its url() and @import are its places.
bool styleSheetNamed(std::string_view path) {
    constexpr std::string_view css = ".css";
    if (path.size() < css.size())
        return false;
    const std::string_view tail = path.substr(path.size() - css.size());
    return std::equal(tail.begin(), tail.end(), css.begin(),
                      [](char c, char lower) { return (c | 0x20) == lower; });
}

} // namespace

std::vector<PlaceRange> linkPlacesOf(FileOps& files, const OpenedFile& source,
                                     std::span<char> buffer, const MatchFlags& flags,
                                     const std::optional<PageEncoding>& encoding) {
    LinkScanOptions options;
    options.inScripts = flags.inScripts;
    options.styleSheet = styleSheetNamed(source.path());
    options.encoding = encoding;
    try {
        LinkScanner scanner(options);
        std::uint64_t offset = 0;
        for (;;) {
            std::error_code ec;
            const std::ptrdiff_t got =
                files.readAt(source.fd(), buffer.data(), buffer.size(), offset, ec);
            if (got < 0)
                throw RunFailure(runErrorFrom(ec, source.path()));
            if (got == 0)
                break;
            scanner.feed({buffer.data(), static_cast<std::size_t>(got)});
            offset += static_cast<std::uint64_t>(got);
        }
        scanner.finish();
        return scanner.takePlaces();
    } catch (const LinkPlacesTooMany& tooMany) {
        throw RunFailure({ownMessage, source.path() + ": " + tooMany.what()});
    }
}

} // namespace wendrix
