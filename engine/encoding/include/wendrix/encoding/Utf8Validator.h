#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace wendrix {

// Checks that bytes fed in chunks are valid UTF-8 as browsers read it (no overlong forms,
// no surrogates, nothing past U+10FFFF), so that a pass can decide it while it streams a
// page in buffers without holding the page. A sequence may be cut at any chunk boundary.
class Utf8Validator {
public:
    void feed(std::string_view chunk);
    // Still valid so far: once false, the rest need not be fed.
    bool valid() const { return valid_; }
    // All that was fed is valid UTF-8 and ends on a whole character.
    bool finish() const { return valid_ && needed_ == 0; }

private:
    void feedByte(unsigned char byte);

    bool valid_ = true;
    int needed_ = 0; // continuation bytes still due for the open sequence
    // The range the next continuation byte must fall in (narrower right after E0, ED, F0, F4).
    unsigned char lower_ = 0x80;
    unsigned char upper_ = 0xBF;
};

bool isValidUtf8(std::string_view bytes);
// The offset of the first byte of the first sequence that is no UTF-8 (cut short at the end
// included), or std::string_view::npos when all is valid.
std::size_t firstInvalidUtf8(std::string_view bytes);
bool isAscii(std::string_view bytes);

// The code point of the UTF-8 character that starts bytes, which must be valid UTF-8, and
// how many bytes it takes.
struct Utf8Character {
    char32_t codePoint = 0;
    std::size_t length = 0;
};
Utf8Character firstUtf8Character(std::string_view validBytes);

} // namespace wendrix
