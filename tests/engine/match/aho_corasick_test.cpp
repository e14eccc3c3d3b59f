// The automaton of many pairs against the plain reading of its rule on random texts: the
// leftmost occurrence that is accepted, the longest there, the first of equal needles.

#include "wendrix/match/AhoCorasick.h"
#include "wendrix/match/AsciiCase.h"

#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace wendrix {
namespace {

// The rule in its slowest form: every needle is tried at every start, from left to right, and the
// first start with an accepted needle ends the search. With fold both sides are put in upper case
// before they are compared.
template <class Accept>
std::optional<AhoCorasick::Hit> byHand(const std::vector<std::string>& needles,
                                       const std::string& text, std::size_t from, bool fold,
                                       Accept accept) {
    const std::string haystack = fold ? upperAscii(text) : text;
    for (std::size_t start = from; start < text.size(); ++start) {
        std::optional<AhoCorasick::Hit> best;
        for (std::size_t n = 0; n < needles.size(); ++n) {
            const std::string needle = fold ? upperAscii(needles[n]) : needles[n];
            // Near the end of the text compare takes only the bytes that are left, so a needle
            // that runs past the end is unequal. accept is asked only about real matches.
            if (haystack.compare(start, needle.size(), needle) != 0 ||
                !accept(start, needle.size(), n))
                continue;
            // Only a longer needle displaces the best one, so among equals the lowest index stays:
            // for "ab", "abA", "abA" at one start the hit is needle 1.
            if (!best || needle.size() > best->size)
                best = AhoCorasick::Hit{start, needle.size(), n};
        }
        if (best)
            return best;
    }
    return std::nullopt;
}

TEST(aho_corasick, finds_what_the_rule_says_on_random_texts) {
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(7);
    // So few letters make needles overlap, repeat and, with fold, become equal when they differ
    // only in case.
    const std::string letters = "abAB";
    const auto word = [&](std::size_t most) {
        std::string text(1 + random() % most, 'a');
        for (char& c : text)
            c = letters[random() % letters.size()];
        return text;
    };
    // Refusing odd starts makes the automaton pass over matches and go on to a later one.
    const auto oddStartsRefused = [](std::size_t start, std::size_t, std::size_t) {
        return start % 2 == 0;
    };
    const auto all = [](std::size_t, std::size_t, std::size_t) { return true; };
    for (int round = 0; round < 400; ++round) {
        std::vector<std::string> needles;
        for (std::size_t n = 1 + random() % 8; n > 0; --n)
            needles.push_back(word(5));
        const bool fold = round % 2 == 0;
        const AhoCorasick automaton(needles, fold);
        const std::string text = word(40);
        for (std::size_t from = 0; from <= text.size(); from += 3) {
            AhoCorasick::Hit hit;
            for (const bool refusing : {false, true}) {
                const bool found = refusing ? automaton.find(text, from, oddStartsRefused, hit)
                                            : automaton.find(text, from, all, hit);
                const std::optional<AhoCorasick::Hit> expected =
                    refusing ? byHand(needles, text, from, fold, oddStartsRefused)
                             : byHand(needles, text, from, fold, all);
                // This must stop the test, because expected is read below and has no value when
                // nothing was found.
                ASSERT_EQ(found, expected.has_value()) << text << " from " << from;
                if (!found)
                    continue;
                EXPECT_EQ(hit.start, expected->start) << text << " from " << from;
                EXPECT_EQ(hit.size, expected->size) << text << " from " << from;
                EXPECT_EQ(hit.needle, expected->needle) << text << " from " << from;
            }
        }
    }
}

} // namespace
} // namespace wendrix
