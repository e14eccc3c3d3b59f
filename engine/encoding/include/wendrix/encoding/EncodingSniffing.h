#pragma once
// Decides a page's encoding from its first bytes, in the order browsers use: a byte-order
// mark, a <meta> declaration, an XML declaration, and only then the bytes themselves.

#include "wendrix/encoding/PageEncoding.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace wendrix {

enum class EncodingRule {
    ByteOrderMark,   // the page starts with the BOM of UTF-8, UTF-16LE or UTF-16BE
    MetaDeclaration, // <meta charset> or <meta http-equiv="Content-Type" content="...charset=">
    XmlDeclaration,  // <?xml ... encoding="..."?>, or "<?x" in UTF-16 without a BOM
    ValidUtf8,       // nothing declared, and the whole page is valid UTF-8
    NotUtf8,         // nothing declared, and the page is not valid UTF-8: windows-1252
};

struct SniffedEncoding {
    PageEncoding encoding;
    EncodingRule rule = EncodingRule::ValidUtf8;
    // Bytes of the BOM at the page's start. They belong to the page and are kept; a search
    // never matches them, so only a display of the first line may want to pass over them.
    std::size_t bomLength = 0;
};

// The declarations are looked for in this many first bytes of a page, as browsers do.
inline constexpr std::size_t prescanLength = 1024;

// What the page declares, by the first three rules. head is the page's start: its first
// prescanLength bytes, or the whole page if it is shorter (fewer bytes of a longer page can
// miss a declaration). nullopt when nothing is declared: then undeclaredEncoding decides.
std::optional<SniffedEncoding> declaredEncoding(std::string_view head);

// The last rule, for a page that declares nothing (see Utf8Validator).
SniffedEncoding undeclaredEncoding(bool wholePageIsValidUtf8);

} // namespace wendrix
