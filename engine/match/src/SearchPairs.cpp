/*
 * Splits a text into search and replacement pairs, one to a line with a tab between. The first bad
 * line ends the parse with an error naming its place, and so does a text that yields no pair.
 */
#include "wendrix/match/SearchPairs.h"

#include "wendrix/encoding/Utf8Validator.h"
#include "wendrix/match/PatternError.h"
#include "wendrix/seam/Messages.h"

#include <string_view>

namespace wendrix {

std::vector<SearchPair> parsePairs(const PairsText& pairs) {
    std::vector<SearchPair> parsed;
    std::string_view rest = pairs.text;
    // Skipped lines count too, so the number in an error is the line's place in the text.
    for (std::int64_t number = 1; !rest.empty(); ++number) {
        const std::size_t lf = rest.find('\n');
        std::string_view line = rest.substr(0, lf);
        rest.remove_prefix(lf == std::string_view::npos ? rest.size() : lf + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        const std::string place = messages::textPlace(pairs.origin, number);
        if (!isValidUtf8(line))
            throw PatternError(messages::badPairsLine(place, messages::pairNotUtf8()));
        // Only the first tab splits: "a\tb\tc" replaces "a" with "b\tc", and "a\t" replaces it
        // with nothing.
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            throw PatternError(messages::badPairsLine(place, messages::pairWithoutTab()));
        if (tab == 0)
            throw PatternError(messages::badPairsLine(place, messages::pairWithEmptySearch()));
        parsed.push_back(
            {std::string(line.substr(0, tab)), std::string(line.substr(tab + 1)), number});
    }
    if (parsed.empty())
        throw PatternError(messages::noPairs(pairs.origin));
    return parsed;
}

} // namespace wendrix
