#include "AddressUnits.h"

#include <array>

namespace wendrix {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
bool lowerHexLetter(char c) {
    return c >= 'a' && c <= 'f';
}

// The longest numeric reference read: "&#x" and six digits, or "&#" and seven, with any
// leading zeros a page may pad with up to this many.
constexpr std::size_t referenceDigits = 10;

std::string hexDigits(std::uint32_t value, bool lower, std::size_t width) {
    std::string digits;
    do {
        digits.insert(digits.begin(), hexDigit(value % 16, lower));
        value /= 16;
    } while (value != 0);
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    return digits;
}

std::string decimalDigits(std::uint32_t value, std::size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    return digits;
}

// Appended rather than added: GCC's -O3 sees overlaps in "a" + b + "c" that are not there.
std::string joined(std::string_view before, const std::string& digits, std::string_view after) {
    std::string text(before);
    text.append(digits).append(after);
    return text;
}

bool unreserved(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

} // namespace

bool AddressUnits::startsCharacter(std::size_t offset) {
    return !characters_.multiByte() || characters_.startsCharacter(offset);
}

std::optional<Unit> AddressUnits::at(std::size_t offset) {
    if (offset >= line_.size() || !startsCharacter(offset))
        return std::nullopt;
    const char c = line_[offset];
    if ((c & 0x80) != 0) {
        const PageCharacter character = characters_.at(offset);
        return Unit{character.codePoint, offset, offset + character.length, {}};
    }
    std::optional<Unit> escaped;
    if (c == '\\')
        escaped = backslashAt(offset);
    else if (c == '%')
        escaped = percentAt(offset);
    else if (c == '&')
        escaped = referenceAt(offset);
    return escaped ? escaped : Unit{static_cast<char32_t>(c), offset, offset + 1, {}};
}

std::optional<Unit> AddressUnits::backslashAt(std::size_t offset) const {
    const std::string_view rest = line_.substr(offset);
    if (rest.starts_with("\\/"))
        return Unit{U'/', offset, offset + 2, {EscapeKind::JsonSlash}};
    if (rest.size() < 6 || rest[1] != 'u')
        return std::nullopt;
    std::uint32_t value = 0;
    bool lower = false;
    for (std::size_t i = 2; i < 6; ++i) {
        const int digit = hexValue(rest[i]);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(digit);
        lower = lower || lowerHexLetter(rest[i]);
    }
    return Unit{value, offset, offset + 6, {EscapeKind::JsonUnicode, lower}};
}

std::optional<Unit> AddressUnits::percentAt(std::size_t offset) const {
    if (offset + 3 > line_.size())
        return std::nullopt;
    const int high = hexValue(line_[offset + 1]);
    const int low = hexValue(line_[offset + 2]);
    if (high < 0 || low < 0)
        return std::nullopt;
    const bool lower = lowerHexLetter(line_[offset + 1]) || lowerHexLetter(line_[offset + 2]);
    return Unit{
        static_cast<char32_t>(high * 16 + low), offset, offset + 3, {EscapeKind::Percent, lower}};
}

std::optional<Unit> AddressUnits::referenceAt(std::size_t offset) const {
    const std::string_view rest = line_.substr(offset);
    if (rest.starts_with("&sol;"))
        return Unit{U'/', offset, offset + 5, {EscapeKind::Named}};
    if (rest.starts_with("&colon;"))
        return Unit{U':', offset, offset + 7, {EscapeKind::Named}};
    if (!rest.starts_with("&#"))
        return std::nullopt;
    Escape escape{EscapeKind::Decimal};
    std::size_t at = 2;
    if (at < rest.size() && (rest[at] == 'x' || rest[at] == 'X')) {
        escape = {EscapeKind::Hex, false, rest[at]};
        ++at;
    }
    const int base = escape.kind == EscapeKind::Hex ? 16 : 10;
    std::uint32_t value = 0;
    const std::size_t first = at;
    for (; at < rest.size() && at - first < referenceDigits; ++at) {
        const int digit = hexValue(rest[at]);
        if (digit < 0 || digit >= base)
            break;
        value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
        escape.lowerHex = escape.lowerHex || lowerHexLetter(rest[at]);
    }
    // Without its ";" a reference is left alone, as the manual says.
    if (at == first || at >= rest.size() || rest[at] != ';' || value > 0x10FFFF)
        return std::nullopt;
    escape.digits = static_cast<std::uint8_t>(at - first);
    return Unit{value, offset, offset + at + 1, escape};
}

std::optional<Unit> AddressUnits::endingAt(std::size_t end, char32_t wanted) {
    if (end == 0 || end > line_.size())
        return std::nullopt;
    // The escapes first, longest first; the character alone last.
    std::array<std::size_t, 6> lengths{7, 6, 5, 3, 2, 1};
    for (const std::size_t length : lengths)
        if (length <= end)
            if (const std::optional<Unit> unit = at(end - length);
                unit && unit->end == end && unit->character == wanted)
                return unit;
    // A numeric reference of any length: back from its ";" to its "&#".
    if (line_[end - 1] == ';')
        for (std::size_t start = end - 1; start > 0 && end - start <= referenceDigits + 4;)
            if (line_[--start] == '&') {
                const std::optional<Unit> unit = at(start);
                return unit && unit->end == end && unit->character == wanted ? unit : std::nullopt;
            }
    return std::nullopt;
}

std::optional<char32_t> AddressUnits::before(std::size_t offset) {
    if (offset == 0)
        return std::nullopt;
    if (const std::optional<Unit> slash = endingAt(offset, U'/'))
        return U'/';
    return characters_.before(offset);
}

std::string spelled(char32_t c, const Escape& form) {
    const bool separator = c == U'/' || c == U':';
    if (!separator && form.kind != EscapeKind::Percent)
        return std::string(1, static_cast<char>(c));
    const auto code = static_cast<std::uint32_t>(c);
    switch (form.kind) {
    case EscapeKind::None:
        return std::string(1, static_cast<char>(c));
    case EscapeKind::JsonSlash:
        return c == U'/' ? "\\/" : ":";
    case EscapeKind::JsonUnicode:
        return c == U'/' ? joined("\\u", hexDigits(code, form.lowerHex, 4), "") : ":";
    case EscapeKind::Percent:
        return unreserved(c) ? std::string(1, static_cast<char>(c))
                             : joined("%", hexDigits(code, form.lowerHex, 2), "");
    case EscapeKind::Decimal:
        return joined("&#", decimalDigits(code, form.digits), ";");
    case EscapeKind::Hex:
        return joined("&#", form.x + hexDigits(code, form.lowerHex, form.digits), ";");
    case EscapeKind::Named:
        return c == U'/' ? "&sol;" : "&colon;";
    }
    return std::string(1, static_cast<char>(c));
}

} // namespace wendrix
