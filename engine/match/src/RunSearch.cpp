/*
 * Settles what a run searches for: the pairs of a pairs text, or else the one typed pair, which
 * must have a search text. A regex run also builds its pattern set from the same pairs.
 */
#include "wendrix/match/RunSearch.h"

#include "RegexSet.h"
#include "wendrix/encoding/Utf8Validator.h"
#include "wendrix/match/PatternError.h"
#include "wendrix/seam/Messages.h"

namespace wendrix {

RunSearch::RunSearch(const RunRequest& request)
    : wholeWords_(request.wholeWords), caseSensitive_(request.caseSensitive) {
    if (request.pairs) {
        pairs_ = parsePairs(*request.pairs);
    } else {
        // An empty search text would match everywhere.
        if (request.searchText.empty())
            throw PatternError(messages::emptySearchMessage());
        // Number 0 belongs to no line, since parsePairs counts from 1.
        pairs_.push_back({request.searchText, request.replaceText, 0});
    }
    // One non-ASCII search or replacement text clears the flag for the whole run.
    for (const SearchPair& pair : pairs_)
        asciiTexts_ = asciiTexts_ && isAscii(pair.search) && isAscii(pair.replace);
    if (request.regex)
        regex_ = std::make_shared<RegexSet>(pairs_,
                                            request.pairs ? request.pairs->origin : std::string(),
                                            caseSensitive_, wholeWords_);
}

RunSearch::~RunSearch() = default;

} // namespace wendrix
