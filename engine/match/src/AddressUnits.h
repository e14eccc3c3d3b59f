#pragma once
// The characters of a line as an address in it may be written: as themselves, JSON-escaped
// ("\/", "\u002F"), percent-encoded ("%2F") or as character references ("&#47;", "&#x2F;",
// "&sol;"). Address mode judges its boundaries on what they stand for, and writes the new
// address's "/" and ":" the way the occurrence wrote its own. Escapes are read from the
// page's characters, so that in a legacy multi-byte page the second byte of a character is
// never taken for a "\" or a "%".

#include "wendrix/match/LineCharacters.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wendrix {

enum class EscapeKind : std::uint8_t { None, JsonSlash, JsonUnicode, Percent, Decimal, Hex, Named };

// How one character was written, so that another may be written alike.
struct Escape {
    EscapeKind kind = EscapeKind::None;
    bool lowerHex = false;   // "%2f", "\u002f", "&#x2f;"
    char x = 'x';            // "&#x2F;" or "&#X2F;"
    std::uint8_t digits = 0; // of a numeric reference, leading zeros kept: "&#0047;" is 4
};

struct Unit {
    char32_t character = 0; // what the bytes stand for
    std::size_t start = 0;
    std::size_t end = 0;
    Escape escape;
};

class AddressUnits {
public:
    explicit AddressUnits(LineCharacters& characters) : characters_(characters) {}

    void startLine(std::string_view line) { line_ = line; }
    std::string_view line() const { return line_; }

    // The character written at offset, none at the line's end or inside a character.
    std::optional<Unit> at(std::size_t offset);
    // The character wanted written so that it ends at end, an escape rather than its last
    // byte alone ("\/" rather than "/").
    std::optional<Unit> endingAt(std::size_t end, char32_t wanted);
    // What the character before offset stands for, escaped or not; none at the line's start.
    std::optional<char32_t> before(std::size_t offset);

private:
    bool startsCharacter(std::size_t offset);
    std::optional<Unit> backslashAt(std::size_t offset) const;
    std::optional<Unit> percentAt(std::size_t offset) const;
    std::optional<Unit> referenceAt(std::size_t offset) const;

    LineCharacters& characters_;
    std::string_view line_;
};

// The ASCII character c written in form: "/" and ":" in any escape, another character only
// where form is percent-encoding and c is no unreserved one.
std::string spelled(char32_t c, const Escape& form);

// The hexadecimal digit of value, below 16.
inline char hexDigit(std::uint32_t value, bool lower) {
    return static_cast<char>(value < 10 ? '0' + value : (lower ? 'a' : 'A') + value - 10);
}

} // namespace wendrix
