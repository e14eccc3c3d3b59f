#pragma once
// How much backtracking PCRE2 may do. Its match limit holds for each place a pattern is tried
// at, so that a blow-up on one line fails that page in well under a second; but a page of many
// lines, each just within it, would hold a run for hours. So each page has a budget of PCRE2's
// steps as well: a search that needs many takes them from it, and the page stays as it was
// once they are spent.

#include <algorithm>
#include <cstdint>

namespace wendrix {

// The steps a pattern may take at one place: enough for any sensible pattern on a long line.
inline constexpr std::uint32_t tryMatchSteps = 10'000'000;
// A page's: a hundred times that, a few seconds of backtracking.
inline constexpr std::uint64_t pageMatchBudgetTimes = 100;
inline constexpr std::uint64_t pageMatchBudget = pageMatchBudgetTimes * tryMatchSteps;

// What is left of one page's budget, for all its searches together.
class MatchBudget {
public:
    explicit MatchBudget(std::uint64_t steps = pageMatchBudget) : left_(steps) {}

    std::uint64_t left() const { return left_; }
    void spend(std::uint64_t steps) { left_ -= std::min(left_, steps); }

private:
    std::uint64_t left_;
};

} // namespace wendrix
