/*
 * Settles a page's encoding in two stages. declaredEncoding looks in the head for a byte order
 * mark and then for a declaration in the markup; undeclaredEncoding falls back on whether the
 * whole page is valid UTF-8.
 */
#include "wendrix/encoding/EncodingSniffing.h"

#include "wendrix/encoding/MetaPrescan.h"

namespace wendrix {

namespace {

struct ByteOrderMark {
    std::string_view bytes;
    std::string_view label;
};

// The result carries the mark's length, 3 for UTF-8 and 2 for UTF-16, where undeclaredEncoding
// gives 0.
std::optional<SniffedEncoding> byteOrderMark(std::string_view head) {
    static constexpr ByteOrderMark marks[] = {
        {"\xEF\xBB\xBF", "utf-8"}, {"\xFE\xFF", "utf-16be"}, {"\xFF\xFE", "utf-16le"}};
    for (const ByteOrderMark& mark : marks)
        if (head.starts_with(mark.bytes))
            return SniffedEncoding{*encodingForLabel(mark.label), EncodingRule::ByteOrderMark,
                                   mark.bytes.size()};
    return std::nullopt;
}

} // namespace

std::optional<SniffedEncoding> declaredEncoding(std::string_view head) {
    head = head.substr(0, prescanLength);
    // A mark outranks whatever the markup declares, so it is tried first.
    if (auto marked = byteOrderMark(head))
        return marked;
    return prescanEncoding(head);
}

SniffedEncoding undeclaredEncoding(bool wholePageIsValidUtf8) {
    if (wholePageIsValidUtf8)
        return {utf8Encoding(), EncodingRule::ValidUtf8, 0};
    return {windows1252Encoding(), EncodingRule::NotUtf8, 0};
}

} // namespace wendrix
