/*
 * Carries the five control characters of windows-1252 between byte and code point, for the
 * conversions that must step in where iconv stops. Any other encoding or value gives nullopt.
 */
#include "wendrix/encoding/ControlBytes.h"

#include <algorithm>
#include <array>

namespace wendrix {

namespace {

// Each is its own code point.
constexpr std::array<unsigned char, 5> windows1252Controls{0x81, 0x8D, 0x8F, 0x90, 0x9D};

bool isWindows1252Control(const PageEncoding& encoding, char32_t value) {
    return encoding == windows1252Encoding() &&
           std::find(windows1252Controls.begin(), windows1252Controls.end(), value) !=
               windows1252Controls.end();
}

} // namespace

std::optional<char32_t> controlOfByte(const PageEncoding& encoding, unsigned char byte) {
    if (!isWindows1252Control(encoding, byte))
        return std::nullopt;
    return byte;
}

std::optional<char> byteOfControl(const PageEncoding& encoding, char32_t codePoint) {
    if (!isWindows1252Control(encoding, codePoint))
        return std::nullopt;
    // All five are below 0x100, so narrowing loses nothing: U+0081 becomes byte 0x81.
    return static_cast<char>(codePoint);
}

} // namespace wendrix
