#pragma once
// A UTF-8 byte-order mark at the page's start, which is no text of it: a sitemap's root or a
// robots.txt's first field still comes first.

#include "Units.h"

#include <string_view>

namespace wendrix {

class ByteOrderMark {
public:
    // Whether unit is one of the mark's bytes; asked of the page's units in their order.
    bool holds(const Unit& unit) {
        constexpr std::string_view mark = "\xEF\xBB\xBF";
        const bool held = unit.start == seen_ && seen_ < mark.size() &&
                          unit.c == static_cast<unsigned char>(mark[seen_]);
        seen_ = held ? seen_ + 1 : mark.size();
        return held;
    }

private:
    std::uint64_t seen_ = 0; // the mark's bytes so far; its size once anything else came
};

} // namespace wendrix
