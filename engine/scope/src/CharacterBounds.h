#pragma once
// Which bytes of a legacy multi-byte page continue a character begun before them. In
// Shift_JIS, Big5, GBK, gb18030 and EUC-KR such a byte may be ASCII ("\" is the second byte
// of Shift_JIS "ソ"), and is then no escape, quote or bracket of a script or style sheet.
// Every byte below 0x30 starts a character of its own in all of them, so the HTML around a
// script never needs this; only what reads inside one does.

#include "wendrix/encoding/PageEncoding.h"

#include <cstdint>
#include <optional>

namespace wendrix {

class CharacterBounds {
public:
    explicit CharacterBounds(const std::optional<PageEncoding>& encoding);

    // Whether the encoding has characters whose later bytes may be ASCII.
    bool needed() const { return family_ != Family::None; }
    // The next byte of the page: true when it continues the character before it.
    bool continues(unsigned char byte);
    // The next byte starts a character (it follows an ASCII one).
    void reset() { pending_ = Pending::None; }

private:
    enum class Family : std::uint8_t { None, ShiftJis, Big5, Gbk, Gb18030, EucKr, EucJp };
    // What the bytes since the last character's start still want.
    enum class Pending : std::uint8_t {
        None,
        Trail,
        Gb18030Third,
        Gb18030Fourth,
        EucJpSecondOfThree
    };

    bool startsLonger(unsigned char byte) const;
    bool isTrail(unsigned char byte) const;

    Family family_ = Family::None;
    Pending pending_ = Pending::None;
};

} // namespace wendrix
