// Texts that cannot be searched for are refused with one message before the depth question
// and before any page is opened; nothing is touched and nothing is journalled.

#include "RewritePassFixture.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace wendrix::testing {
namespace {

struct RefusalCase {
    const char* name;
    friend void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }
    std::string search;
    std::string replace;
    std::optional<std::string> pairs; // from "map.tsv"
    std::string message;
    // Addresses go neither with patterns nor with whole words, as a plan might ask them.
    bool regex = true;
    bool address = false;
    bool wholeWords = false;
    // Scripts are searched only beside links only, as a plan might ask them without it.
    bool inScripts = false;
};

const char* const addressRefused = "Addresses are searched for as addresses alone: not as a "
                                   "regular expression, nor as whole words. Nothing was changed.";
const char* const scriptsRefused = "Scripts are searched only together with links only, which "
                                   "was not asked. Nothing was changed.";

class pattern_refusal : public RewritePassFixture,
                        public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(pattern_refusal, touches_nothing) {
    const RefusalCase& c = GetParam();
    writeFile(site / "a.htm", "abc a(b\n");
    state.regex = c.regex;
    state.address = c.address;
    state.wholeWords = c.wholeWords;
    state.inScripts = c.inScripts;
    state.searchText = c.search;
    state.replaceText = c.replace;
    if (c.pairs)
        state.pairs = PairsText{"map.tsv", *c.pairs};
    state.includeSubdirectories = true; // the depth question would come first otherwise
    dialogs.expectMessage(c.message, Buttons::Ok, Answer::Ok);

    runAction(site.path());

    EXPECT_EQ(readFile(site / "a.htm"), "abc a(b\n");
    EXPECT_TRUE(observer.events.empty());
    EXPECT_TRUE(namesIn(temp.path()).empty());
    EXPECT_EQ(totals.failures, 1);
}

INSTANTIATE_TEST_SUITE_P(
    cases, pattern_refusal,
    ::testing::Values(
        RefusalCase{"an_invalid_pattern", "a(b", "x", std::nullopt,
                    "The search pattern is not valid at character 4: missing closing "
                    "parenthesis. Nothing was changed."},
        RefusalCase{"a_position_counts_characters", "\xC3\xA9\xC3\xA9[", "x", std::nullopt,
                    "The search pattern is not valid at character 4: missing terminating ] for "
                    "character class. Nothing was changed."},
        RefusalCase{"a_group_the_pattern_lacks", "a(b)", "$1$2", std::nullopt,
                    "The replacement refers at character 3 to group 2, which the search pattern "
                    "does not have. Nothing was changed."},
        RefusalCase{"a_name_the_pattern_lacks", "(?<x>a)", "${y}", std::nullopt,
                    "The replacement refers at character 1 to group y, which the search pattern "
                    "does not have. Nothing was changed."},
        RefusalCase{"a_stray_dollar", "a", "\xC3\xA9$x", std::nullopt,
                    "The replacement has a \"$\" at character 2 that starts no group reference "
                    "($1 to $99, ${1}, ${name}; $$ for a \"$\" itself). Nothing was changed."},
        RefusalCase{"an_unclosed_brace", "a", "${1", std::nullopt,
                    "The replacement has a \"$\" at character 1 that starts no group reference "
                    "($1 to $99, ${1}, ${name}; $$ for a \"$\" itself). Nothing was changed."},
        RefusalCase{"a_pairs_line_without_tab", "", "", "a\tb\n# fine\nno tab here\n",
                    "map.tsv, line 3: there is no tab between the search text and its "
                    "replacement. Nothing was changed."},
        RefusalCase{"a_pairs_line_with_an_empty_search", "", "", "\tb\n",
                    "map.tsv, line 1: the search text is empty. Nothing was changed."},
        RefusalCase{"a_pairs_line_not_utf8", "", "", "a\tb\n\xFF\tc\n",
                    "map.tsv, line 2: the line is not valid UTF-8. Nothing was changed."},
        RefusalCase{"a_bad_pattern_among_pairs", "", "", "a\tb\n(c\td\n",
                    "map.tsv, line 2: the search pattern is not valid at character 3: missing "
                    "closing parenthesis. Nothing was changed."},
        RefusalCase{"a_pair_whose_group_is_missing", "", "", "(a)\t$1\nb\t$1\n",
                    "map.tsv, line 2: the replacement refers at character 1 to group 1, which "
                    "the search pattern does not have. Nothing was changed."},
        RefusalCase{"no_pairs_at_all", "", "", "# only a comment\n\n",
                    "map.tsv holds no pairs (a pair is a line: search text, tab, replacement). "
                    "Nothing was changed."},
        RefusalCase{"an_address_as_a_pattern", "http://old.example/", "https://new.example/",
                    std::nullopt, addressRefused, true, true, false},
        RefusalCase{"an_address_as_whole_words", "http://old.example/", "https://new.example/",
                    std::nullopt, addressRefused, false, true, true},
        RefusalCase{"an_address_as_both", "http://old.example/", "https://new.example/",
                    std::nullopt, addressRefused, true, true, true},
        RefusalCase{"scripts_without_links_for_a_text", "abc", "x", std::nullopt, scriptsRefused,
                    false, false, false, true},
        RefusalCase{"scripts_without_links_for_a_pattern", "a.c", "x", std::nullopt, scriptsRefused,
                    true, false, false, true},
        RefusalCase{"scripts_without_links_for_an_address", "http://old.example/",
                    "https://new.example/", std::nullopt, scriptsRefused, false, true, false, true},
        RefusalCase{"scripts_without_links_for_pairs", "", "", "abc\tx\n", scriptsRefused, false,
                    false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Scripts beside links only are what the refusal of scripts alone leaves to run.
using scripts_refusal = RewritePassFixture;

TEST_F(scripts_refusal, scripts_beside_links_only_are_run) {
    writeFile(site / "a.htm", "<a href=\"http://old.example/\">\n");
    state.linksOnly = true;
    state.inScripts = true;
    state.searchText = "http://old.example/";
    state.replaceText = "https://new.example/";
    runPass();
    EXPECT_EQ(readFile(site / "a.htm"), "<a href=\"https://new.example/\">\n");
    EXPECT_EQ(totals.failures, 0);
}

// The limits of patterns, outside the table of refusals.
using pattern_limits = RewritePassFixture;

// Too many patterns for one alternation is said at once, not found out page by page.
TEST_F(pattern_limits, pattern_pairs_too_many_to_search_together_are_refused) {
    std::string pairs;
    for (int i = 0; i < 5000; ++i)
        pairs += "http://old\\.example\\.com/page" + std::to_string(i) + "\\.htm\tx\n";
    writeFile(site / "a.htm", "abc\n");
    state.regex = true;
    state.pairs = PairsText{"map.tsv", pairs};
    dialogs.expectMessage("The patterns of map.tsv cannot be searched together: regular "
                          "expression is too large. Nothing was changed.",
                          Buttons::Ok, Answer::Ok);
    runAction(site.path());
    EXPECT_EQ(readFile(site / "a.htm"), "abc\n");
}

// A pattern that backtracks beyond reason ends by PCRE2's limit on that page alone: the page
// stays as it was and the pass goes on with the next.
TEST_F(pattern_limits, the_match_limit_fails_the_page_and_the_pass_goes_on) {
    const std::string hard = "start\n" + std::string(100'000, 'a') + "b\n";
    writeFile(site / "a.htm", hard);
    writeFile(site / "b.htm", "aaa\n");
    state.regex = true;
    state.searchText = "(a+)+$";
    state.replaceText = "x";
    dialogs.expectMessage(inSite("a.htm") +
                              ": the search pattern needs too much work on line 2 (PCRE2's match "
                              "limit), so the page was left as it was",
                          Buttons::Ok, Answer::Ok);
    runPass();
    EXPECT_EQ(readFile(site / "a.htm"), hard);
    EXPECT_EQ(readFile(site / "b.htm"), "x\n");
    EXPECT_EQ(namesIn(site.path()), (std::vector<std::string>{"a.htm", "b.htm"}));
}

// Each line's search backtracks much at its start, within PCRE2's limit at every place, and
// finds no match there: with "aaa" on the first line, a page of them changes only there.
std::string hardPage(int hardLines) {
    std::string page = "aaa\n";
    for (int i = 0; i < hardLines; ++i)
        page += std::string(18, 'a') + "b\n"; // half a million steps or so each
    return page;
}

// Lines that each take much, though within the limit, end by the page's budget of steps
// together: the page stays as it was, with a word of why, and the pass goes on. One such line
// does not spend it, nor do many with the budget a run has; and the many lines of an ordinary
// page, searched by the same pattern, take nothing from it.
TEST_F(pattern_limits, the_page_budget_fails_a_page_whose_lines_together_take_too_much) {
    std::string ordinary, ordinaryReplaced;
    for (int i = 0; i < 20'000; ++i) {
        ordinary += "an old line aaa\n";
        ordinaryReplaced += "an old line x\n";
    }
    state.regex = true;
    state.searchText = "(a+)+$";
    state.replaceText = "x";
    struct Case {
        int hardLines;
        std::optional<std::uint64_t> budget; // none: a run's own
        bool spent;
    } cases[] = {{1, 2'000'000, false}, {40, 2'000'000, true}, {40, std::nullopt, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hardLines);
        const std::string hard = hardPage(c.hardLines);
        writeFile(site / "hard.htm", hard);
        writeFile(site / "ordinary.htm", ordinary);
        if (c.spent)
            dialogs.expectMessageStarting(inSite("hard.htm") +
                                              ": the search pattern needs too much work on the "
                                              "page as a whole, which ran out on line ",
                                          Buttons::Ok, Answer::Ok);
        withRun(posixFiles, dialogs, [&](RunContext& run) {
            run.matchBudget = c.budget;
            RewriteFiles(state, run, site.str());
        });
        EXPECT_EQ(readFile(site / "hard.htm"), c.spent ? hard : "x" + hard.substr(3));
        EXPECT_EQ(readFile(site / "ordinary.htm"), ordinaryReplaced);
    }
}

} // namespace
} // namespace wendrix::testing
