/*
 * Turns a byte offset in UTF-8 text into a one-based character position: offset 3 in "éa$" gives
 * 3.
 */
#include "wendrix/match/PatternError.h"

namespace wendrix {

std::int64_t characterPosition(std::string_view text, std::size_t offset) {
    std::int64_t characters = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) // not a continuation byte
            ++characters;
    return characters;
}

} // namespace wendrix
