#pragma once
// The text on each side of an occurrence in its line, as a plan gives it beside the
// occurrence, so that a reader can judge it without the line whole: a minified page is one
// line, and a plan would hold it again for each occurrence.

#include "wendrix/match/Matcher.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace wendrix {

struct OccurrenceSides {
    std::string before;
    std::string after;
};

// The sides of the occurrence at found, of size bytes, in line (the page's bytes), in UTF-8:
// at most occurrenceSideMost characters each, with "…" where the line goes on. crLfLine: the
// line's last byte is the CR of a CR LF line end, which is no text of it.
OccurrenceSides sidesOf(std::string_view line, std::size_t found, std::size_t size, bool crLfLine,
                        const Matcher& matcher);

} // namespace wendrix
