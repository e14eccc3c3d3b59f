#pragma once
// The bytes that browsers read as C1 controls where glibc's converter reads no character:
// windows-1252's 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which the Encoding Standard maps to U+0081,
// U+008D, U+008F, U+0090 and U+009D. Reading and writing them so keeps such a page's bytes
// matchable and writable, as they are in a browser.

#include "wendrix/encoding/PageEncoding.h"

#include <optional>

namespace wendrix {

// The control a byte of a page in encoding stands for, where glibc has none for it.
std::optional<char32_t> controlOfByte(const PageEncoding& encoding, unsigned char byte);

// The byte that writes the control codePoint in encoding, where glibc has none for it.
std::optional<char> byteOfControl(const PageEncoding& encoding, char32_t codePoint);

} // namespace wendrix
