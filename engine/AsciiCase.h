#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace wendrix {

// Upper-cases ASCII letters only, byte for byte, so that positions in the copy agree
// with the original and UTF-8 sequences pass through untouched.
inline char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string upperAscii(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return upperAscii(c); });
    return upper;
}

} // namespace wendrix
