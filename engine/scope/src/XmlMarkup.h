#pragma once
// XML read a unit at a time, telling a sink its tags, attributes and character data; only
// local names are kept (a prefix is the author's choice, and binding prefixes to namespaces
// would take memory without bound), a few bytes of each. References are left as written.

#include "Units.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace wendrix {

// An element's or an attribute's name after its last ":", as far as it is kept.
class LocalName {
public:
    void clear() { size_ = 0, whole_ = true; }
    void append(unsigned char c);
    // Empty when the name was too long to be one of those looked for.
    std::string_view text() const { return whole_ ? std::string_view{bytes_.data(), size_} : ""; }

private:
    std::array<char, 16> bytes_{};
    std::size_t size_ = 0;
    bool whole_ = true;
};

class XmlSink {
public:
    virtual ~XmlSink() = default;
    // A start tag's name; its attributes follow, each a name, its value's units and its end.
    virtual void startTag(std::string_view name) = 0;
    virtual void attribute(std::string_view name) = 0;
    virtual void valueUnit(const Unit& unit) = 0;
    virtual void valueEnd() = 0;
    // The start tag's ">", of "/>" when empty.
    virtual void tagEnd(bool empty) = 0;
    virtual void endTag() = 0;
    // Character data, of text or of a CDATA section; any markup ends a run of it.
    virtual void textUnit(const Unit& unit) = 0;
    virtual void textBreak() = 0;
};

class XmlMarkup {
public:
    explicit XmlMarkup(XmlSink& sink) : sink_(sink) {}
    void read(const Unit& unit);
    // The page's end: what a tag left open is dropped, an open run of text ends.
    void finish();

private:
    enum class State : std::uint8_t {
        Text,
        LessThan, // after "<"
        StartName,
        InTag, // between a start tag's attributes
        AttributeName,
        BeforeEquals,
        BeforeValue,
        Value,
        EmptyTag, // after "/" in a start tag
        EndTag,   // after "</", to its ">"
        Bang,     // after "<!": "--", "[CDATA[" or a declaration
        Comment,
        Cdata,
        Declaration, // <!DOCTYPE ...> to its ">", past quotes and an internal subset
        Instruction, // <? ... ?>
    };
    void readLessThan(const Unit& unit);
    void beginName(unsigned char c, State state);
    bool extendsName(unsigned char c, bool attribute);
    void readTag(const Unit& unit);
    void readAttribute(const Unit& unit);
    void readBang(const Unit& unit);
    void readCdata(const Unit& unit);
    void readDeclaration(const Unit& unit);
    void closeAfter(unsigned char c, unsigned char mark, std::size_t count);
    void releaseBrackets(std::size_t count);

    XmlSink& sink_;
    State state_ = State::Text;
    LocalName name_;
    Unit lessThan_;                // given back as text when no markup follows it
    std::string_view keyword_;     // after "<!": "--" or "[CDATA["
    std::size_t matched_ = 0;      // of the keyword
    std::size_t marks_ = 0;        // "-" before a comment's ">", "]" before a CDATA's ">"
    std::uint64_t marksStart_ = 0; // of a CDATA's "]" held until it is known to end it
    unsigned char quote_ = 0;
    bool inSubset_ = false; // a doctype's [...]
};

} // namespace wendrix
