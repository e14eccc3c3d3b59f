#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace wendrix {

// Upper-cases ASCII letters only, byte for byte, so that positions in the copy agree
// with the original and UTF-8 sequences pass through untouched.
inline char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The same from source into target (which may be source itself), eight bytes at a time:
// long lines are upper-cased once per search, so this keeps pace with the search.
inline void upperAsciiCopy(const char* source, std::size_t size, char* target) {
    constexpr std::uint64_t lowBits = 0x7f7f7f7f7f7f7f7fULL;
    constexpr std::uint64_t highBits = 0x8080808080808080ULL;
    constexpr std::uint64_t toReachA = 0x1f1f1f1f1f1f1f1fULL; // 0x80 - 'a' in every byte
    constexpr std::uint64_t toPassZ = 0x0505050505050505ULL;  // 0x80 - 'z' - 1
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, source + i, 8);
        // No byte's sum carries into the next, since the high bits are cleared first.
        const std::uint64_t low = word & lowBits;
        const std::uint64_t lowerCase = (low + toReachA) & ~(low + toPassZ) & ~word & highBits;
        word ^= lowerCase >> 2; // 0x80 >> 2 is the case bit 0x20
        std::memcpy(target + i, &word, 8);
    }
    for (; i < size; ++i)
        target[i] = upperAscii(source[i]);
}

inline std::string upperAscii(std::string_view text) {
    std::string upper(text);
    upperAsciiCopy(upper.data(), upper.size(), upper.data());
    return upper;
}

} // namespace wendrix
