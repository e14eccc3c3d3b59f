#pragma once
// ASCII rules of the web's text formats: labels and tags compare ASCII letters in either case
// and take these five bytes as whitespace.

#include <string_view>

namespace wendrix {

inline bool isAsciiWhitespace(char c) {
    return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

inline char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string_view trimmedAsciiWhitespace(std::string_view text) {
    while (!text.empty() && isAsciiWhitespace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isAsciiWhitespace(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace wendrix
