#pragma once
// The places of a robots.txt: the address of each Sitemap: line, the field's name in any
// case and with blanks around it, without the blanks around the address and before a "#"
// comment, which may follow on the line as it may stand on a line of its own.

#include "AddressLists.h"
#include "ByteOrderMark.h"
#include "PlaceList.h"

namespace wendrix {

class RobotsLines {
public:
    explicit RobotsLines(PlaceList& places) : places_(places) {}
    void read(const Unit& unit);
    void finish();

private:
    enum class State : std::uint8_t {
        LineStart, // blanks, then a field's name
        Field,     // its name, as far as it matches "sitemap"
        AfterField,
        Value, // the address, to the line's end or a "#"
        Rest,  // of a line that holds none
    };
    void readField(unsigned char c);
    void endValue();

    PlaceList& places_;
    ByteOrderMark mark_;
    State state_ = State::LineStart;
    std::size_t matched_ = 0;
    TrimmedValue value_;
};

} // namespace wendrix
