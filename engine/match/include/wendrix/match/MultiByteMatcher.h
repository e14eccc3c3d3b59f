#pragma once

#include "wendrix/encoding/Iconv.h"
#include "wendrix/encoding/PageEncoding.h"

#include <cstddef>
#include <string_view>

namespace wendrix {

// Confirms the byte matches found in lines of a page in a legacy multi-byte encoding
// (ByteForm::MultiByte). There the second byte of a double-byte character may be ASCII, or
// two characters may hold a third's bytes: in Shift_JIS "\" is also the second byte of "ソ".
// An LF is never part of a character in these encodings, so every line starts on one.
class MultiByteMatcher {
public:
    // Throws std::system_error when glibc lacks the encoding's converter.
    explicit MultiByteMatcher(const PageEncoding& encoding);

    // A new line; the offsets asked about start again from 0.
    void startLine(std::string_view line);

    // Whether the bytes of the line at offset, equal to needle byte for byte (ASCII letters
    // folded when !caseSensitive), are whole characters equal to needle's: not when they
    // start inside a character, nor when the fold matched the second byte of a double-byte
    // character. needle is the text in the page's encoding, not folded. Within a line the
    // offsets asked about must not decrease.
    bool confirms(std::size_t offset, std::string_view needle, bool caseSensitive);

private:
    std::size_t characterLength(std::size_t at);

    Iconv converter_;
    std::string_view line_;
    std::size_t next_ = 0; // the start of a character: all before it is passed
};

} // namespace wendrix
