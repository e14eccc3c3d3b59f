#pragma once
// The run's old and new addresses in address mode, checked when the run starts: its two
// texts, or each line of its pairs as an old and a new address.

#include "wendrix/address/WebAddress.h"
#include "wendrix/match/SearchPairs.h"

#include <string>
#include <vector>

namespace wendrix {

struct AddressPair {
    WebAddress from;
    WebAddress to;
    std::string typedFrom;
    std::string typedTo;
};

class AddressMap {
public:
    // Throws PatternError, with the message and the place, for a text that is no address
    // this mode takes and for two lines of one old address; origin names a pairs file.
    // rootPaths: a path alone is taken, for the root-relative links of a page's places.
    AddressMap(const std::vector<SearchPair>& pairs, const std::string& origin,
               bool rootPaths = false);

    const std::vector<AddressPair>& pairs() const { return pairs_; }

private:
    std::vector<AddressPair> pairs_;
};

} // namespace wendrix
