#pragma once
// What the scanners of a value or of a script or style sheet read: characters with where
// they lie in the page. In an attribute's value a character reference that names an ASCII
// character is one unit of its bytes, so that onclick="open(&#39;/x&#39;)" has its quotes
// and style="url(&quot;/x&quot;)" its own; the place still covers the raw bytes between.

#include "CharacterBounds.h"
#include "wendrix/encoding/AsciiText.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace wendrix {

// A byte that continues a character begun before it, or a reference to a character that is
// not ASCII: no byte of any syntax.
inline constexpr unsigned char notAscii = 0x80;

struct Unit {
    unsigned char c = 0; // the ASCII character, or the first byte of one that is not
    std::uint64_t start = 0;
    std::uint64_t end = 0;
};

inline bool isUnitWhitespace(unsigned char c) {
    return isAsciiWhitespace(static_cast<char>(c));
}

// A reference that names an ASCII character (&quot; &#39; &#x2F;...), read a byte at a time
// as HTML reads references in attribute values.
class ReferenceReader {
public:
    enum class Step : std::uint8_t {
        Plain,    // no reference is open: the byte is a unit of its own
        Held,     // the byte is held as part of what may be a reference
        Decoded,  // a reference ended with the byte, or before it if byteAfter()
        Released, // what was held is no reference: held() are units of their own, and the
                  // byte is read again
    };
    Step read(char byte, std::uint64_t offset);
    // The value's end: Decoded, Released (with no byte to read again) or Plain.
    Step finish();
    const Unit& unit() const { return unit_; }
    bool byteAfter() const { return byteAfter_; }
    std::string_view held() const { return {bytes_.data(), held_}; }
    std::uint64_t heldStart() const { return start_; }
    void clear() { held_ = 0, state_ = State::None; }

private:
    enum class State : std::uint8_t { None, Ampersand, Hash, HexMark, Decimal, Hex, Name };
    void hold(char byte, std::uint64_t offset);
    Step readDigit(char byte, std::uint64_t offset);
    Step endName(bool semicolon, std::uint64_t end, bool byteAfter);
    Step decoded(unsigned char c, std::uint64_t end, bool byteAfter);
    Step released();

    State state_ = State::None;
    std::array<char, 32> bytes_{}; // "&" and a name, or "&#x": what is released if no reference
    std::size_t held_ = 0;
    std::uint64_t start_ = 0;
    std::uint64_t end_ = 0; // after the last byte read into the reference
    std::uint32_t value_ = 0;
    Unit unit_;
    bool byteAfter_ = false;
};

// Bytes into units for a scanner (a Target with read(const Unit&)), with the page's
// character bounds and, in attribute values, character references.
class UnitReader {
public:
    explicit UnitReader(const std::optional<PageEncoding>& encoding) : bounds_(encoding) {}

    // A new value (references: an attribute's) or a new element's content.
    void start(bool references) {
        references_ = references;
        reference_.clear();
        bounds_.reset();
    }

    template <typename Target>
    void feed(std::string_view bytes, std::uint64_t offset, Target& target) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const ReferenceReader::Step step =
                references_ ? reference_.read(bytes[i], offset + i) : ReferenceReader::Step::Plain;
            if (step == ReferenceReader::Step::Plain)
                plain(static_cast<unsigned char>(bytes[i]), offset + i, target);
            else if (step != ReferenceReader::Step::Held && settle(step, target))
                --i; // the byte that ended it is read again
        }
    }

    template <typename Target> void finish(Target& target) {
        if (references_)
            settle(reference_.finish(), target);
    }

private:
    template <typename Target>
    void plain(unsigned char byte, std::uint64_t offset, Target& target) {
        const bool continuing = bounds_.needed() && bounds_.continues(byte);
        target.read(Unit{continuing ? notAscii : byte, offset, offset + 1});
    }
    // A reference's end, decoded or not: whether the byte that ended it is read again.
    template <typename Target> bool settle(ReferenceReader::Step step, Target& target) {
        if (step == ReferenceReader::Step::Decoded) {
            bounds_.reset();
            target.read(reference_.unit());
            return reference_.byteAfter();
        }
        if (step != ReferenceReader::Step::Released)
            return false;
        const std::string_view held = reference_.held();
        const std::uint64_t start = reference_.heldStart();
        for (std::size_t i = 0; i < held.size(); ++i)
            plain(static_cast<unsigned char>(held[i]), start + i, target);
        reference_.clear();
        return true;
    }

    CharacterBounds bounds_;
    ReferenceReader reference_;
    bool references_ = false;
};

} // namespace wendrix
