#pragma once

#include "wendrix/seam/RunRequest.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wendrix {

// A search text and its replacement, as typed.
struct SearchPair {
    std::string search;
    std::string replace;
    std::int64_t line = 0; // in the pairs text, from 1; 0 for the run's own two texts
    // Of a redirect map's entry in address mode: the old path and its trailing-slash twin
    // only, rather than the path and what lies below it.
    bool exact = false;
};

// The pairs of a pairs text: one a line, search and replacement split at the first tab, a CR
// before the LF dropped, "#" lines and empty lines skipped. Throws PatternError naming the
// origin and line of the first malformed line, or when there is no pair at all.
std::vector<SearchPair> parsePairs(const PairsText& pairs);

} // namespace wendrix
