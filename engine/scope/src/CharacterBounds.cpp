#include "CharacterBounds.h"

#include <string_view>

namespace wendrix {

namespace {

bool within(unsigned char byte, unsigned char low, unsigned char high) {
    return byte >= low && byte <= high;
}

} // namespace

CharacterBounds::CharacterBounds(const std::optional<PageEncoding>& encoding) {
    if (!encoding || !encoding->multiByte())
        return;
    const std::string_view name = encoding->name;
    family_ = name == "Shift_JIS" ? Family::ShiftJis
              : name == "Big5"    ? Family::Big5
              : name == "GBK"     ? Family::Gbk
              : name == "gb18030" ? Family::Gb18030
              : name == "EUC-KR"  ? Family::EucKr
              : name == "EUC-JP"  ? Family::EucJp
                                  : Family::None;
}

// The first bytes of each encoding's characters of two bytes or more.
bool CharacterBounds::startsLonger(unsigned char byte) const {
    switch (family_) {
    case Family::ShiftJis:
        return within(byte, 0x81, 0x9F) || within(byte, 0xE0, 0xFC);
    case Family::EucJp:
        return byte == 0x8E || byte == 0x8F || within(byte, 0xA1, 0xFE);
    case Family::None:
        return false;
    default: // Big5, GBK, gb18030, EUC-KR
        return within(byte, 0x81, 0xFE);
    }
}

// The second bytes each decoder takes after a first one; any other byte starts a character
// of its own (the decoder reads it again after the broken one).
bool CharacterBounds::isTrail(unsigned char byte) const {
    switch (family_) {
    case Family::ShiftJis:
        return within(byte, 0x40, 0x7E) || within(byte, 0x80, 0xFC);
    case Family::Big5:
        return within(byte, 0x40, 0x7E) || within(byte, 0xA1, 0xFE);
    case Family::Gbk:
    case Family::Gb18030:
        return within(byte, 0x40, 0x7E) || within(byte, 0x80, 0xFE);
    case Family::EucKr: // of the ASCII bytes only letters: the decoder reads "\" again
        return within(byte, 0x41, 0x5A) || within(byte, 0x61, 0x7A) || within(byte, 0x81, 0xFE);
    case Family::EucJp:
        return within(byte, 0xA1, 0xFE);
    case Family::None:
        break;
    }
    return false;
}

bool CharacterBounds::continues(unsigned char byte) {
    const Pending pending = pending_;
    pending_ = Pending::None;
    switch (pending) {
    case Pending::Trail:
        if (family_ == Family::Gb18030 && within(byte, 0x30, 0x39)) {
            pending_ = Pending::Gb18030Third; // a four-byte character: digit, lead, digit
            return true;
        }
        if (isTrail(byte))
            return true;
        break;
    case Pending::Gb18030Third:
        if (within(byte, 0x81, 0xFE)) {
            pending_ = Pending::Gb18030Fourth;
            return true;
        }
        break;
    case Pending::Gb18030Fourth:
        if (within(byte, 0x30, 0x39))
            return true;
        break;
    case Pending::EucJpSecondOfThree:
        if (within(byte, 0xA1, 0xFE)) {
            pending_ = Pending::Trail;
            return true;
        }
        break;
    case Pending::None:
        break;
    }
    if (startsLonger(byte))
        pending_ =
            family_ == Family::EucJp && byte == 0x8F ? Pending::EucJpSecondOfThree : Pending::Trail;
    return false;
}

} // namespace wendrix
