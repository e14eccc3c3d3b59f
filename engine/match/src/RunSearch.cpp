/*
 * Turns a run's request into the search that its matchers share. The constructor first refuses
 * options that contradict each other, then gathers the pairs from a redirect map, a pairs text or
 * the single typed text, and last builds a regex set or an address map from them; a plain literal
 * search keeps only the pairs. Bad input ends in PatternError, so a finished object has passed
 * these checks.
 */
#include "wendrix/match/RunSearch.h"

#include "RegexSet.h"
#include "wendrix/encoding/Utf8Validator.h"
#include "wendrix/match/AddressMap.h"
#include "wendrix/match/PatternError.h"
#include "wendrix/redirects/RedirectMap.h"
#include "wendrix/seam/MapMessages.h"
#include "wendrix/seam/Messages.h"

namespace wendrix {

namespace {

// A redirect map in any format people keep one in, its entries as pairs that keep whether
// they match a path and below or the path alone.
std::vector<SearchPair> mapPairs(const MatchRequest& match, std::vector<std::string>& leftOut) {
    const PairsText& text = *match.pairs;
    std::optional<MapFormat> format;
    if (match.mapFormat) {
        // A format named but unknown is refused here; with none named, the reader is handed an
        // empty format.
        format = mapFormatNamed(*match.mapFormat);
        if (!format)
            throw PatternError(messages::mapFormatUnknown(*match.mapFormat, mapFormatNameList()));
    }
    ReadMap read;
    try {
        read = readRedirectMap(text.text, text.origin, format, match.strictMap);
    } catch (const MapRefused& refused) {
        throw PatternError(refused.what());
    }
    // Tested before the left-out lines are reported, so a map without one usable entry fails as a
    // whole and leaves leftOut as it was.
    if (read.entries.empty())
        throw PatternError(messages::noPairs(text.origin));
    for (const LeftOutLine& line : read.leftOut)
        leftOut.push_back(messages::mapLineLeftOut(text.origin, line.line, line.why));
    std::vector<SearchPair> pairs;
    pairs.reserve(read.entries.size());
    // The texts are moved out of the entries, so read.entries must not be used after this loop.
    for (MapEntry& entry : read.entries)
        pairs.push_back({std::move(entry.from), std::move(entry.to), entry.line,
                         entry.kind == MapEntryKind::Exact});
    return pairs;
}

} // namespace

RunSearch::RunSearch(const RunRequest& request) : flags_(request.match) {
    if (request.match.address && (request.match.regex || request.match.wholeWords))
        throw PatternError(messages::addressNotWithPatternOrWords());
    if (request.match.inScripts && !request.match.linksOnly)
        throw PatternError(messages::scriptsWithoutLinks());
    if (request.match.pairs && request.match.address) {
        pairs_ = mapPairs(request.match, leftOut_);
    } else if (request.match.pairs) {
        pairs_ = parsePairs(*request.match.pairs);
    } else {
        // An empty search text would match everywhere.
        if (request.match.searchText.empty())
            throw PatternError(messages::emptySearchMessage());
        // Converted into each page's encoding, a text that is no UTF-8 would be written as
        // bytes no page meant.
        if (const std::size_t at = firstInvalidUtf8(request.match.searchText);
            at != std::string_view::npos)
            throw PatternError(messages::searchTextNotUtf8(at + 1));
        // Positions in these messages count from 1: a bad byte at index 0 is reported as 1. Unlike
        // the search text, the replacement may be empty, which deletes what is found.
        if (const std::size_t at = firstInvalidUtf8(request.match.replaceText);
            at != std::string_view::npos)
            throw PatternError(messages::replacementNotUtf8(at + 1));
        pairs_.push_back({request.match.searchText, request.match.replaceText, 0});
    }
    // One text outside ASCII on either side of one pair clears the flag for the whole run: "cafe"
    // to "café" does. RunMatchers then has to settle an encoding for each page.
    for (const SearchPair& pair : pairs_)
        asciiTexts_ = asciiTexts_ && isAscii(pair.search) && isAscii(pair.replace);
    // Both cannot be asked for here, since the first check refused an address search with a regex.
    // This must follow the gathering of pairs_, which both are built from.
    if (request.match.regex)
        regex_ = std::make_shared<RegexSet>(
            pairs_, request.match.pairs ? request.match.pairs->origin : std::string(), flags_);
    else if (request.match.address)
        addresses_ = std::make_shared<AddressMap>(
            pairs_, request.match.pairs ? request.match.pairs->origin : std::string(),
            AddressMapOptions{request.match.linksOnly, request.match.site});
}

RunSearch::~RunSearch() = default;

} // namespace wendrix
