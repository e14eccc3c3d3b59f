// The old and new addresses of a map in one page encoding.
#include "AddressForm.h"
#include "wendrix/encoding/TextConversion.h"
#include "wendrix/match/PageCharacters.h"

#include <locale>

namespace wendrix {

namespace {

std::optional<std::string> inEncoding(const std::string& utf8,
                                      const std::optional<PageEncoding>& encoding) {
    if (!encoding)
        return utf8;
    TextInPage text = textInEncoding(utf8, *encoding);
    if (text.missing)
        return std::nullopt;
    return std::move(text.bytes);
}

char32_t decodedAt(std::string_view utf8, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (std::size_t i = 1; i < length && at + i < utf8.size(); ++i)
        code = code << 6 | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
    at += length;
    return code;
}

// A Unicode host in capitals, as a page may write "BÜCHER.example": IDNA maps it back to
// the host, but its bytes differ from those of the lower case. ASCII letters are matched in
// either case anyway; the others are put in capitals as the C.UTF-8 locale knows them.
std::string inCapitals(std::string_view utf8) {
    std::locale locale;
    try {
        locale = std::locale("C.UTF-8");
    } catch (const std::runtime_error&) {
        return std::string(utf8);
    }
    std::string capitals;
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t code = decodedAt(utf8, at);
        appendUtf8(code < 0x80
                       ? code
                       : static_cast<char32_t>(std::toupper(static_cast<wchar_t>(code), locale)),
                   capitals);
    }
    return capitals;
}

} // namespace

std::optional<OldAddress> oldAddressIn(const AddressPair& pair,
                                       const std::optional<PageEncoding>& encoding) {
    OldAddress old{&pair, {}, {}, {}};
    for (const std::string& segment : pair.from.segments) {
        std::optional<std::string> bytes = inEncoding(segment, encoding);
        if (!bytes)
            return std::nullopt;
        old.segments.push_back(std::move(*bytes));
    }
    const WebAddress& to = pair.to;
    if (to.unicodeHost != to.asciiHost)
        old.newUnicodeHost =
            inEncoding(to.typedInUnicode ? to.typedHost : to.unicodeHost, encoding);
    for (const std::string& segment : to.segments)
        old.newSegments.push_back(inEncoding(segment, encoding));
    return old;
}

std::vector<std::pair<std::string, bool>> hostForms(const WebAddress& old,
                                                    const std::optional<PageEncoding>& encoding) {
    std::vector<std::pair<std::string, bool>> forms{{old.matchedAsciiHost, false}};
    if (old.matchedUnicodeHost == old.matchedAsciiHost)
        return forms;
    for (const std::string& unicode : {old.matchedUnicodeHost, inCapitals(old.matchedUnicodeHost)})
        if (std::optional<std::string> bytes = inEncoding(unicode, encoding))
            if (forms.size() < 2 || forms.back().first != *bytes)
                forms.emplace_back(std::move(*bytes), true);
    return forms;
}

} // namespace wendrix
