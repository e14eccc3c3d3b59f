#pragma once

#include "wendrix/diff/UnifiedDiff.h"

#include <string>
#include <string_view>

namespace wendrix {

// The diff of a file a run writes whole (the redirect rules of its map), from the bytes it
// held to those written, into diff as a page's diff, named file: the lines the two share
// kept as context, found from both ends and, between them, as the longest run of lines in
// common where that costs little; the rest shown as lines taken out and put in.
void diffTexts(UnifiedDiff& diff, const std::string& file, std::string_view before,
               std::string_view after);

} // namespace wendrix
