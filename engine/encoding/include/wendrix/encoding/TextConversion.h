#pragma once
// Texts between UTF-8, which the window and the terminal type, and a page's own encoding.

#include "wendrix/encoding/PageEncoding.h"

#include <optional>
#include <string>
#include <string_view>

namespace wendrix {

// A character of a text that the page's encoding has no bytes for.
struct MissingCharacter {
    std::string text; // as typed, in UTF-8
    char32_t codePoint = 0;
};

struct TextInPage {
    std::string bytes; // the text in the page's encoding; empty when a character is missing
    std::optional<MissingCharacter> missing; // the first character it cannot be written with
};

// A search or replacement text in the page's encoding, so that it can be matched and written
// as bytes. A text that needs no conversion (ASCII in an ASCII-compatible encoding, anything
// for UTF-8) comes back as it is without a converter. A text that is not valid UTF-8 is taken
// as the bytes it is, as Wendrix always took texts. The encoding needs a converter: every
// encoding but the Unsupported ones has one (std::invalid_argument otherwise); a glibc
// without that converter throws std::system_error.
TextInPage textInEncoding(std::string_view utf8Text, const PageEncoding& encoding);

// Bytes of a page (a line, or any part of one, cut anywhere) as UTF-8 for the window, with
// U+FFFD for each byte that does not decode and for a character cut off at the end.
std::string displayText(std::string_view pageBytes, const PageEncoding& encoding);

} // namespace wendrix
