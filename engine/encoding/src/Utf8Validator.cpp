#include "wendrix/encoding/Utf8Validator.h"

#include <cstring>

namespace wendrix {

namespace {

constexpr std::uint64_t highBits = 0x8080808080808080ULL;

// Where the ASCII run that starts at from ends, eight bytes at a time: pages are mostly
// ASCII, so this is where validation spends its time.
std::size_t asciiRunEnd(std::string_view bytes, std::size_t from) {
    std::size_t i = from;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        if (word & highBits)
            break;
    }
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80)
        ++i;
    return i;
}

} // namespace

void Utf8Validator::feed(std::string_view chunk) {
    std::size_t i = 0;
    while (valid_ && i < chunk.size()) {
        if (needed_ == 0) {
            i = asciiRunEnd(chunk, i);
            if (i == chunk.size())
                break;
        }
        feedByte(static_cast<unsigned char>(chunk[i++]));
    }
}

void Utf8Validator::feedByte(unsigned char byte) {
    if (needed_ > 0) {
        if (byte < lower_ || byte > upper_) {
            valid_ = false;
            return;
        }
        lower_ = 0x80;
        upper_ = 0xBF;
        --needed_;
        return;
    }
    if (byte < 0x80)
        return;
    if (byte >= 0xC2 && byte <= 0xDF) {
        needed_ = 1;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        needed_ = 2;
        if (byte == 0xE0)
            lower_ = 0xA0; // below: overlong
        if (byte == 0xED)
            upper_ = 0x9F; // above: surrogates
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        needed_ = 3;
        if (byte == 0xF0)
            lower_ = 0x90; // below: overlong
        if (byte == 0xF4)
            upper_ = 0x8F; // above: past U+10FFFF
    } else {
        valid_ = false; // a stray continuation byte, C0, C1 or F5 to FF
    }
}

bool isValidUtf8(std::string_view bytes) {
    Utf8Validator validator;
    validator.feed(bytes);
    return validator.finish();
}

bool isAscii(std::string_view bytes) {
    return asciiRunEnd(bytes, 0) == bytes.size();
}

Utf8Character firstUtf8Character(std::string_view validBytes) {
    const auto lead = static_cast<unsigned char>(validBytes.front());
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(validBytes[i]) & 0x3F);
    return {codePoint, length};
}

std::size_t firstInvalidUtf8(std::string_view bytes) {
    std::size_t start = 0; // of the character being checked
    while (start < bytes.size()) {
        Utf8Validator one; // one character at a time, so that a fault names its first byte
        std::size_t end = start;
        do
            one.feed(bytes.substr(end++, 1));
        while (one.valid() && !one.finish() && end < bytes.size());
        if (!one.finish())
            return start;
        start = end;
    }
    return std::string_view::npos;
}

} // namespace wendrix
