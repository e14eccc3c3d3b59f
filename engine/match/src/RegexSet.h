#pragma once
// The run's patterns, compiled once for every page: each pattern with its replacement, and
// for several pairs one alternation of them all that finds where the next match starts.

#include "Pcre2.h"
#include "ReplacementTemplate.h"
#include "wendrix/match/MatchBudget.h"
#include "wendrix/match/SearchPairs.h"
#include "wendrix/seam/RunRequest.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix {

// PCRE2 ran out of its match or depth limit: the pattern backtracks beyond reason.
struct MatchLimitReached {};
// The page's budget of steps is spent: its lines together took too much backtracking.
struct MatchBudgetSpent {};

class RegexSet {
public:
    // Throws PatternError for a pattern that does not compile, a replacement that refers to
    // a group its pattern lacks, or pairs too many to search together.
    RegexSet(const std::vector<SearchPair>& pairs, const std::string& origin,
             const MatchFlags& flags);

    struct Pattern {
        pcre2::Code code;
        ReplacementTemplate replacement;
        // The same pattern anchored when compiled, for the tries at a place the alternation
        // found: PCRE2's JIT takes PCRE2_ANCHORED only then. Null without an alternation.
        pcre2::Code anchored;
    };
    const std::vector<Pattern>& patterns() const { return patterns_; }
    // Null when the patterns are tried one by one: one alone, or references between groups
    // that an alternation would number otherwise.
    const pcre2_code* alternation() const { return alternation_.get(); }

private:
    std::vector<Pattern> patterns_;
    pcre2::Code alternation_;
};

// One page's matching with the run's patterns: its match data and limits, and the page's
// budget, which the searches that need many steps take from.
class RegexMatching {
public:
    RegexMatching(const RegexSet& set, MatchBudget& budget);

    struct Found {
        std::size_t start = 0;
        std::size_t end = 0;
        std::size_t pattern = 0;
    };
    // The leftmost match in subject at or after from, the longest of the patterns that match
    // there (the first of equally long ones); with notEmptyAtFrom no empty match at from.
    // Throws MatchLimitReached and MatchBudgetSpent.
    bool find(std::string_view subject, std::size_t from, bool notEmptyAtFrom, Found& found);
    // The replacement of the last match found, from subject.
    void expand(std::string_view subject, const Found& found, std::string& out) const;

private:
    bool matchAt(const pcre2_code* code, pcre2_match_data* data, std::string_view subject,
                 std::size_t from, std::uint32_t options);
    int tryWithin(std::uint32_t limit, const pcre2_code* code, pcre2_match_data* data,
                  std::string_view subject, std::size_t from, std::uint32_t options);
    bool longestAt(std::string_view subject, std::size_t at, std::uint32_t options, Found& found);
    bool leftmostOfAll(std::string_view subject, std::size_t from, std::uint32_t options,
                       Found& found);

    const RegexSet& set_;
    MatchBudget& budget_;
    pcre2::MatchContext context_;
    pcre2::JitStack stack_;
    std::vector<pcre2::MatchData> data_; // one for each pattern
    pcre2::MatchData alternationData_;
};

} // namespace wendrix
