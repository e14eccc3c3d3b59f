#include "wendrix/match/AddressMap.h"

#include "wendrix/match/PatternError.h"
#include "wendrix/seam/AddressMessages.h"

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

WebAddress siteOf(const std::string& typed) {
    try {
        return parseWebAddress(typed);
    } catch (const AddressError& refusal) {
        throw PatternError(messages::siteNotAnAddress(refusal.what()));
    }
}

// A path alone of the site: the site's address with the site's path before it.
WebAddress onSite(const WebAddress& path, const WebAddress& site) {
    WebAddress address = site;
    address.segments.insert(address.segments.end(), path.segments.begin(), path.segments.end());
    return address;
}

} // namespace

AddressMap::AddressMap(const std::vector<SearchPair>& pairs, const std::string& origin,
                       const AddressMapOptions& options) {
    const bool pathsTaken = options.rootPaths || options.site;
    const std::optional<WebAddress> site =
        options.site ? std::optional(siteOf(*options.site)) : std::nullopt;
    for (const SearchPair& line : pairs) {
        const std::string place = messages::textPlace(origin, line.line);
        AddressPair parsed{parsedOrRefused(line.search, place, true, pathsTaken),
                           parsedOrRefused(line.replace, place, false, pathsTaken), line.search,
                           line.replace, line.exact};
        // Written for an address of a host, a path alone would point into the page's own site.
        if (parsed.to.rootPath && !parsed.from.rootPath)
            throw PatternError(
                messages::replacementNotAnAddress(place, messages::addressPathForHost()));
        if (parsed.from.rootPath && site)
            add({onSite(parsed.from, *site),
                 parsed.to.rootPath ? onSite(parsed.to, *site) : parsed.to, line.search,
                 line.replace, line.exact},
                line, origin);
        if (!parsed.from.rootPath || options.rootPaths)
            add(std::move(parsed), line, origin);
    }
}

void AddressMap::add(AddressPair pair, const SearchPair& line, const std::string& origin) {
    const auto [seen, added] = lineOf_.try_emplace(sameMatchesKey(pair.from), line.line);
    if (!added)
        throw PatternError(messages::sameOldAddress(origin, seen->second, line.line));
    pairs_.push_back(std::move(pair));
}

} // namespace wendrix
