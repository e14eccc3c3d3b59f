#include "wendrix/match/AddressMap.h"

#include "wendrix/match/PatternError.h"
#include "wendrix/seam/AddressMessages.h"

#include <map>

namespace wendrix {

namespace {

// What two old addresses share when every occurrence one matches the other matches too: the
// host without "www.", the port beyond the default, the segments.
std::string sameMatchesKey(const WebAddress& address) {
    std::string key = address.rootPath ? std::string() : "//" + address.matchedAsciiHost;
    if (const auto port = address.distinctPort())
        key.append(":").append(std::to_string(*port));
    for (const std::string& segment : address.segments)
        key.append("/").append(segment);
    return key;
}

WebAddress parsedOrRefused(const std::string& typed, const std::string& place, bool search,
                           bool rootPaths) {
    try {
        return parseWebAddress(typed, rootPaths);
    } catch (const AddressError& refusal) {
        throw PatternError(search ? messages::searchNotAnAddress(place, refusal.what())
                                  : messages::replacementNotAnAddress(place, refusal.what()));
    }
}

} // namespace

AddressMap::AddressMap(const std::vector<SearchPair>& pairs, const std::string& origin,
                       bool rootPaths) {
    std::map<std::string, std::int64_t> lineOf;
    for (const SearchPair& pair : pairs) {
        const std::string place = messages::textPlace(origin, pair.line);
        AddressPair parsed{parsedOrRefused(pair.search, place, true, rootPaths),
                           parsedOrRefused(pair.replace, place, false, rootPaths), pair.search,
                           pair.replace};
        // Written for an address of a host, a path alone would point into the page's own site.
        if (parsed.to.rootPath && !parsed.from.rootPath)
            throw PatternError(
                messages::replacementNotAnAddress(place, messages::addressPathForHost()));
        const auto [seen, added] = lineOf.try_emplace(sameMatchesKey(parsed.from), pair.line);
        if (!added)
            throw PatternError(messages::sameOldAddress(origin, seen->second, pair.line));
        pairs_.push_back(std::move(parsed));
    }
}

} // namespace wendrix
