#pragma once
// ASCII rules of the web's text formats: labels and tags compare ASCII letters in either case
// and take these five bytes as whitespace.

namespace wendrix {

inline bool isAsciiWhitespace(char c) {
    return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

inline char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace wendrix
