#pragma once
// The characters a page's bytes make in its encoding, one at a time: what a browser shows,
// for the whole-word rule and for patterns.

#include "wendrix/encoding/Iconv.h"
#include "wendrix/encoding/PageEncoding.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

namespace wendrix {

struct PageCharacter {
    char32_t codePoint = 0; // U+FFFD for bytes that make no character
    std::size_t length = 1; // in the page's bytes, at least 1
};

class PageCharacters {
public:
    // Without an encoding the bytes are read as UTF-8. Throws std::system_error when glibc
    // lacks a legacy encoding's converter.
    explicit PageCharacters(const std::optional<PageEncoding>& encoding);

    // The character that starts at offset, which is below text's size.
    PageCharacter at(std::string_view text, std::size_t offset);
    // Where a page in this encoding may be worked without regard to characters: UTF-8 (its
    // bytes are its characters' own) or one byte a character.
    bool utf8() const { return form_ == ByteForm::Utf8; }
    bool singleByte() const { return form_ == ByteForm::SingleByte; }

private:
    ByteForm form_ = ByteForm::Utf8;
    std::shared_ptr<const std::array<char32_t, 256>> bytes_; // of a single-byte encoding
    std::unique_ptr<Iconv> converter_;                       // of a multi-byte one
};

// A letter or digit of any script, or "_": what \w takes in a pattern.
bool isWordCharacter(char32_t codePoint);

// The UTF-8 bytes of a code point, appended to out.
void appendUtf8(char32_t codePoint, std::string& out);

} // namespace wendrix
