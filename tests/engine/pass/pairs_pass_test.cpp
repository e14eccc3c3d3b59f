// Many pairs in one run through the real pass: which pair wins where several match, and that
// a replaced text is never searched again; literal pairs and patterns alike.

#include "RewritePassFixture.h"
#include "wendrix/fs/LineStream.h"

#include <gtest/gtest.h>
#include <string>

namespace wendrix::testing {
namespace {

struct PairsCase {
    const char* name;
    friend void PrintTo(const PairsCase& c, std::ostream* out) { *out << c.name; }
    std::string pairs;
    std::string page;
    bool regex = false;
    bool wholeWords = false;
    std::string expected;
};

class pairs_pass : public RewritePassFixture, public ::testing::WithParamInterface<PairsCase> {};

TEST_P(pairs_pass, rewrites_the_page) {
    const PairsCase& c = GetParam();
    writeFile(site / "a.htm", c.page);
    state.searchText.clear();
    state.pairs = PairsText{"map.tsv", c.pairs};
    state.regex = c.regex;
    state.wholeWords = c.wholeWords;

    runPass();

    EXPECT_EQ(readFile(site / "a.htm"), c.expected);
    EXPECT_EQ(totals.failures, 0);
}

INSTANTIATE_TEST_SUITE_P(
    cases, pairs_pass,
    ::testing::Values(
        PairsCase{"a_swap", "a\tb\nb\ta\n", "abba\n", false, false, "baab\n"},
        PairsCase{"the_longest_at_the_same_place", "old\t1\nold/x\t2\nold/xy\t3\n",
                  "old/xyz old/xa old\n", false, false, "3z 2a 1\n"},
        PairsCase{"the_leftmost_wins_over_a_longer_one_further_on", "bcdef\t1\nab\t2\n", "abcdef\n",
                  false, false, "2cdef\n"},
        PairsCase{"overlapping_pairs_are_not_searched_again", "aa\tb\nab\tX\n", "aaab\n", false,
                  false, "bX\n"},
        PairsCase{"an_empty_replacement_removes", "<b>\t\n</b>\t\n", "<b>bold</b>\n", false, false,
                  "bold\n"},
        PairsCase{"comments_blank_lines_and_cr_lf", "# map\r\n\r\nOLD\tnew\r\n", "Old old\n", false,
                  false, "new new\n"},
        PairsCase{"a_tab_in_the_replacement_stays", "a\tb\tc\n", "a\n", false, false, "b\tc\n"},
        PairsCase{"whole_words_for_every_pair", "cat\tdog\ndog\tcat\n", "cat dogs dog\n", false,
                  true, "dog dogs cat\n"},
        PairsCase{"a_shorter_pair_where_the_longer_is_no_word", "cat\t1\ncat dog\t2\n",
                  "cat dogs\n", false, true, "1 dogs\n"},
        PairsCase{"patterns_leftmost_then_longest", "b+\t[$0]\na\\w*\t<$0>\nab\t(ab)\n",
                  "xabbb bb\n", true, false, "x<abbb> [bb]\n"},
        PairsCase{"patterns_with_group_references_go_one_by_one", "(a)\\1\t2\n(b)\t$1$1\n", "aab\n",
                  true, false, "2bb\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Pairs outside a table of cases, in the fixture as it comes.
using pairs_in_a_pass = RewritePassFixture;

// Pairs stream, buffer by buffer: where a longer pair may end in the next read the choice
// waits for it, and a shorter pair that a buffer's end completes still counts.
TEST_F(pairs_in_a_pass, pairs_across_buffer_bounds_choose_as_in_a_line) {
    const std::string fill(streamBufferSize - 3, 'x');
    writeFile(site / "longer.htm", fill + "abcdef!\n");
    writeFile(site / "shorter.htm", fill + "abcxyz!\n");
    writeFile(site / "straddling.htm", fill.substr(1) + "zabcdef\n");
    state.pairs = PairsText{"map.tsv", "abc\t1\nabcdef\t2\nzab\t3\n"};
    runPass();
    EXPECT_TRUE(readFile(site / "longer.htm") == fill + "2!\n");
    EXPECT_TRUE(readFile(site / "shorter.htm") == fill + "1xyz!\n");
    EXPECT_TRUE(readFile(site / "straddling.htm") == fill.substr(1) + "3cdef\n");
}

// A redirect map's worth of addresses: each page gets the address of its own pair.
TEST_F(pairs_in_a_pass, thousands_of_pairs_each_find_their_own) {
    std::string pairs;
    std::string page;
    std::string expected;
    for (int i = 0; i < 3000; ++i) {
        const std::string n = std::to_string(i);
        pairs += "http://old.example/p" + n + ".htm\thttps://new.example/" + n + "\n";
        if (i % 97 == 0) {
            page += "<a href=\"http://old.example/p" + n + ".htm\">\n";
            expected += "<a href=\"https://new.example/" + n + "\">\n";
        }
    }
    writeFile(site / "a.htm", page);
    state.pairs = PairsText{"map.tsv", pairs};
    runPass();
    EXPECT_EQ(readFile(site / "a.htm"), expected);
}

} // namespace
} // namespace wendrix::testing
