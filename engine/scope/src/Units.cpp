/*
 * Decodes character references byte by byte into single units that keep the range of the source
 * they came from. read() holds back the bytes of a possible reference until it is decoded or
 * proves to be none, and then gives them back through held(). Numbers are accumulated instead of
 * held, and names are looked up once they end. finish() settles a reference that the input's end
 * cuts short.
 */
#include "Units.h"

#include <algorithm>

namespace wendrix {

namespace {

struct NamedCharacter {
    std::string_view name;
    char c;
};

// The named references that stand for ASCII characters, each with its ";".
constexpr NamedCharacter namedAscii[] = {
    {"Tab", '\t'},         {"NewLine", '\n'},
    {"excl", '!'},         {"quot", '"'},
    {"QUOT", '"'},         {"num", '#'},
    {"dollar", '$'},       {"percnt", '%'},
    {"amp", '&'},          {"AMP", '&'},
    {"apos", '\''},        {"lpar", '('},
    {"rpar", ')'},         {"ast", '*'},
    {"midast", '*'},       {"plus", '+'},
    {"comma", ','},        {"period", '.'},
    {"sol", '/'},          {"colon", ':'},
    {"semi", ';'},         {"lt", '<'},
    {"LT", '<'},           {"equals", '='},
    {"gt", '>'},           {"GT", '>'},
    {"quest", '?'},        {"commat", '@'},
    {"lsqb", '['},         {"lbrack", '['},
    {"bsol", '\\'},        {"rsqb", ']'},
    {"rbrack", ']'},       {"Hat", '^'},
    {"lowbar", '_'},       {"UnderBar", '_'},
    {"grave", '`'},        {"DiacriticalGrave", '`'},
    {"lcub", '{'},         {"lbrace", '{'},
    {"verbar", '|'},       {"vert", '|'},
    {"VerticalLine", '|'}, {"rcub", '}'},
    {"rbrace", '}'},
};

// Those a browser also takes without their ";" (where no "=" follows in an attribute).
bool takenWithoutSemicolon(std::string_view name) {
    return name == "quot" || name == "QUOT" || name == "amp" || name == "AMP" || name == "lt" ||
           name == "LT" || name == "gt" || name == "GT";
}

int digitValue(char byte, bool hex) {
    if (byte >= '0' && byte <= '9')
        return byte - '0';
    // Setting this bit turns "A" to "F" into lower case, so one range check serves both.
    const char lower = static_cast<char>(byte | 0x20);
    return hex && lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

bool isAlphanumeric(char byte) {
    const char lower = static_cast<char>(byte | 0x20);
    return (byte >= '0' && byte <= '9') || (lower >= 'a' && lower <= 'z');
}

// Past U+10FFFF a reference means U+FFFD; the value need not grow further.
constexpr std::uint32_t beyondUnicode = 0x110000;

} // namespace

ReferenceReader::Step ReferenceReader::read(char byte, std::uint64_t offset) {
    switch (state_) {
    case State::None:
        if (byte != '&')
            return Step::Plain;
        // Start of the range that decoded() reports. Clearing held_ here drops bytes released
        // earlier, so they must be taken before the next "&" is read.
        start_ = offset;
        held_ = 0;
        hold(byte, offset);
        state_ = State::Ampersand;
        return Step::Held;
    case State::Ampersand:
        if (byte != '#' && !isAlphanumeric(byte))
            return released();
        hold(byte, offset);
        state_ = byte == '#' ? State::Hash : State::Name;
        return Step::Held;
    case State::Hash:
        if (byte == 'x' || byte == 'X') {
            hold(byte, offset);
            state_ = State::HexMark;
            return Step::Held;
        }
        if (digitValue(byte, false) < 0)
            return released();
        state_ = State::Decimal;
        value_ = 0;
        // The first digit goes through the same path as the others: "&#47;" gives 4, then 4 * 10 +
        // 7 = 47, a "/" whose range runs from the "&" to past the ";".
        return readDigit(byte, offset);
    case State::HexMark:
        if (digitValue(byte, true) < 0)
            return released();
        state_ = State::Hex;
        value_ = 0;
        return readDigit(byte, offset);
    case State::Decimal:
    case State::Hex:
        return readDigit(byte, offset);
    case State::Name:
        if (isAlphanumeric(byte)) {
            // The "&" takes one of these places too, so a name can have one letter fewer than the
            // buffer's size.
            if (held_ == bytes_.size())
                return released(); // longer than any name
            hold(byte, offset);
            return Step::Held;
        }
        if (byte == '=') // a name without its ";" before "=" stays as written in a value
            return released();
        // A ";" belongs to the reference, so the range ends after it. Any other byte stays
        // outside, and byteAfter says that it still has to be read.
        return byte == ';' ? endName(true, offset + 1, false) : endName(false, offset, true);
    }
    return Step::Plain;
}

// Digits need no ";" to count, so a number is decoded as it stands. No byte follows here, hence
// byteAfter is false. A lone "&", "&#" or "&#x" is released as text.
ReferenceReader::Step ReferenceReader::finish() {
    switch (state_) {
    case State::None:
        return Step::Plain;
    case State::Decimal:
    case State::Hex:
        return decoded(value_ > 0 && value_ < 0x80 ? static_cast<unsigned char>(value_) : notAscii,
                       end_, false);
    case State::Name: {
        const Step step = endName(false, end_, false);
        return step == Step::Decoded ? step : Step::Released;
    }
    default:
        state_ = State::None;
        return Step::Released;
    }
}

void ReferenceReader::hold(char byte, std::uint64_t offset) {
    bytes_[held_++] = byte;
    // Kept up to date because finish(), and a number ended by something other than ";", have no
    // better end for the range than the last byte taken.
    end_ = offset + 1;
}

// Digits are never given back (a "&#" with digits is a reference whatever follows), so they
// are counted, not held.
ReferenceReader::Step ReferenceReader::readDigit(char byte, std::uint64_t offset) {
    const bool hex = state_ == State::Hex;
    const int digit = digitValue(byte, hex);
    if (digit >= 0) {
        // The cap keeps any number of digits from overflowing: at most 0x110000 * 16 + 15, which
        // fits 32 bits. A capped value stays above 0x7F and so becomes notAscii.
        value_ = std::min<std::uint32_t>(
            value_ * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit), beyondUnicode);
        end_ = offset + 1;
        return Step::Held;
    }
    // Zero and values from 0x80 up are still references, so they become one notAscii unit and are
    // not given back as text.
    const unsigned char c =
        value_ > 0 && value_ < 0x80 ? static_cast<unsigned char>(value_) : notAscii;
    return byte == ';' ? decoded(c, offset + 1, false) : decoded(c, end_, true);
}

ReferenceReader::Step ReferenceReader::endName(bool semicolon, std::uint64_t end, bool byteAfter) {
    // Skips the "&", which is held together with the name.
    const std::string_view name = held().substr(1);
    if (semicolon || takenWithoutSemicolon(name)) {
        const auto* const found =
            std::find_if(std::begin(namedAscii), std::end(namedAscii),
                         [&](const NamedCharacter& named) { return named.name == name; });
        if (found != std::end(namedAscii))
            return decoded(static_cast<unsigned char>(found->c), end, byteAfter);
    }
    // A name outside the table, such as "eacute", goes back as written. The byte that ended it,
    // even a ";", is not among the held ones.
    return released();
}

ReferenceReader::Step ReferenceReader::decoded(unsigned char c, std::uint64_t end, bool byteAfter) {
    unit_ = Unit{c, start_, end};
    byteAfter_ = byteAfter;
    clear();
    return Step::Decoded;
}

ReferenceReader::Step ReferenceReader::released() {
    // held_ is left alone, as held() must still give the bytes to the caller.
    state_ = State::None;
    return Step::Released;
}

} // namespace wendrix
