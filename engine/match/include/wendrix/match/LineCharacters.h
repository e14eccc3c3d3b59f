#pragma once
// The characters around an occurrence in one line of a page: whether its neighbours are word
// characters, and in a legacy multi-byte page (ByteForm::MultiByte) whether it spans whole
// characters. There the second byte of a double-byte character may be ASCII, or two
// characters may hold a third's bytes: in Shift_JIS "\" is also the second byte of "ソ".
// An LF is never part of a character in these encodings, so every line starts on one.

#include "wendrix/encoding/PageEncoding.h"
#include "wendrix/match/PageCharacters.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace wendrix {

class LineCharacters {
public:
    // Throws std::system_error when glibc lacks a legacy encoding's converter.
    explicit LineCharacters(const std::optional<PageEncoding>& encoding);

    // A new line; the offsets asked about start again from 0.
    void startLine(std::string_view line);
    // Neither the character before start nor the one at start + size is a word character.
    bool isolated(std::size_t start, std::size_t size);
    // In a multi-byte page: the bytes of the line at start, equal to needle byte for byte
    // (ASCII letters folded when !caseSensitive), are whole characters equal to needle's: not
    // when they start inside a character, nor when the fold matched the second byte of a
    // double-byte character. needle is the text in the page's encoding, not folded.
    bool wholeCharacters(std::size_t start, std::string_view needle, bool caseSensitive);

    // The character before offset, none at the line's start (U+FFFD for bytes that make
    // none); whether a character starts at offset; the character that starts at offset,
    // which is below the line's size.
    std::optional<char32_t> before(std::size_t offset);
    bool startsCharacter(std::size_t offset);
    PageCharacter at(std::size_t offset) { return characters_.at(line_, offset); }
    bool multiByte() const { return multiByte_; }

private:
    void walkTo(std::size_t offset);
    void clearThrough(std::size_t word);
    std::size_t nextStart(std::size_t offset) const;
    bool marked(std::size_t offset) const { return starts_[offset / 64] >> offset % 64 & 1; }

    PageCharacters characters_;
    bool multiByte_ = false;
    std::string_view line_;
    // A bit for each byte of a multi-byte line that starts a character, made only as far as
    // asked, so that each character is decoded once whatever order the offsets come in.
    std::vector<std::uint64_t> starts_;
    std::size_t words_ = 0;  // of starts_ that hold this line's bits
    std::size_t walked_ = 0; // a character's start or the line's end; the bits below are made
};

} // namespace wendrix
