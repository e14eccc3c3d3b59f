#pragma once
// The plans a Matcher chooses from: a literal text (streaming where it can), many literal
// pairs in one automaton, the run's patterns, or its addresses.

#include "RegexSet.h"
#include "wendrix/encoding/PageEncoding.h"
#include "wendrix/match/AddressMap.h"
#include "wendrix/match/PageSearch.h"
#include "wendrix/seam/RunRequest.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wendrix {

// A literal search text and its replacement, as typed and in the page's bytes.
struct LiteralPair {
    std::string typedSearch;
    std::string typedReplace;
    std::string searchBytes;
    std::string replaceBytes;
};

// The run's flags of matching, and the page's encoding.
struct LiteralOptions : MatchFlags {
    std::optional<PageEncoding> encoding;
};

std::shared_ptr<const SearchPlan> literalPlan(LiteralPair pair, const LiteralOptions& options);
std::shared_ptr<const SearchPlan> pairsPlan(std::vector<LiteralPair> pairs,
                                            const LiteralOptions& options);
std::shared_ptr<const SearchPlan> addressPlan(std::shared_ptr<const AddressMap> addresses,
                                              const std::optional<PageEncoding>& encoding);
std::shared_ptr<const SearchPlan> regexPlan(std::shared_ptr<const RegexSet> patterns,
                                            const std::optional<PageEncoding>& encoding);

} // namespace wendrix
