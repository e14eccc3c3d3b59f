#pragma once
// The run's old and new addresses in address mode, checked when the run starts: its two
// texts, or each line of its pairs as an old and a new address.

#include "wendrix/address/WebAddress.h"
#include "wendrix/match/SearchPairs.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wendrix {

struct AddressPair {
    WebAddress from;
    WebAddress to;
    std::string typedFrom;
    std::string typedTo;
    bool exact = false; // the old path and its trailing-slash twin only
};

// How a map's paths alone are taken.
struct AddressMapOptions {
    // For the root-relative links of a page's places (a run in links only).
    bool rootPaths = false;
    // The site's own address, for which a path alone stands in every form; typed.
    std::optional<std::string> site;
};

class AddressMap {
public:
    // Throws PatternError, with the message and the place, for a text that is no address
    // this mode takes and for two lines of one old address; origin names a pairs file.
    AddressMap(const std::vector<SearchPair>& pairs, const std::string& origin,
               const AddressMapOptions& options = {});

    const std::vector<AddressPair>& pairs() const { return pairs_; }

private:
    void add(AddressPair pair, const SearchPair& line, const std::string& origin);

    std::vector<AddressPair> pairs_;
    std::map<std::string, std::int64_t> lineOf_; // of each old address's key
};

} // namespace wendrix
