// Patterns and whole words through the real pass: each case a page, the texts and options,
// and the exact bytes the page holds afterwards.

#include "RewritePassFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace wendrix::testing {
namespace {

// Rows fill the fields by position, and expected comes after the three flags, so a row that gives
// the expected page must spell out all three.
struct PatternCase {
    const char* name;
    friend void PrintTo(const PatternCase& c, std::ostream* out) { *out << c.name; }
    // Raw bytes. Rows for a legacy encoding begin with a meta line that names it; a byte such as
    // E9 then counts as one character, so a.z matches a, E9, z.
    std::string page;
    // Given in UTF-8 whatever the page's encoding: the two bytes C3 A9 for é find the single byte
    // E9 in a windows-1252 page, and C9 too when case is ignored.
    std::string search;
    // For a pattern, references expand: $$$1.00 gives a dollar sign and then group 1, so 5 becomes
    // $5.00. $12 is group twelve, not group one and a 2; the braces in ${3}1 keep the 1 apart, so
    // 06 becomes 061.
    std::string replace;
    bool regex = true;
    // A match counts only if its neighbours are no word characters, whatever the match itself
    // begins with: -cat is replaced at the line's start and after a space, but not in a-cat.
    // Underscore and accented letters are word characters, so cat_ and café stay.
    bool wholeWords = false;
    // When off, a pattern folds letters beyond ASCII, so é finds É, while a literal text folds
    // ASCII letters only: a search for été leaves ÉTÉ and replaces éTé.
    bool caseSensitive = false;
    std::string expected;
};

class pattern_pass : public RewritePassFixture,
                     public ::testing::WithParamInterface<PatternCase> {};

TEST_P(pattern_pass, rewrites_the_page) {
    const PatternCase& c = GetParam();
    writeFile(site / "a.htm", c.page);
    state.searchText = c.search;
    state.replaceText = c.replace;
    state.regex = c.regex;
    state.wholeWords = c.wholeWords;
    state.caseSensitive = c.caseSensitive;

    runPass();

    EXPECT_EQ(readFile(site / "a.htm"), c.expected);
    // Needed beside the byte check: a page that fails can be left as it was, which the row
    // a_match_never_takes_the_line_end would take for success, as it expects no change.
    EXPECT_EQ(totals.failures, 0);
}

// A string of its own because a hex escape takes in every hex digit after it: in one literal with
// the b or ab that follows in some rows, 5C would run on into those letters.
const std::string sjisSo = "\x83\x5C"; // "ソ", whose second byte is "\"
const std::string sjisMeta = "<meta charset=shift_jis>\n";
const std::string w1252 = "<meta charset=windows-1252>\n";

// An empty match may stand right behind one that took text: x* on axb matches before a, then x
// itself, then before b and at the end, which gives -a--b-. A CR belongs to the line end only when
// an LF follows, so in a final "last" plus CR the pattern (.)$ captures the CR. In Shift_JIS a 5C
// that is a second byte is no backslash; only the real one becomes a slash.
INSTANTIATE_TEST_SUITE_P(
    cases, pattern_pass,
    ::testing::Values(
        PatternCase{"captures_and_a_site_move",
                    "<a href=\"http://www.old.example.com/about.htm\">\n"
                    "<a href=\"https://old.example.com/news.htm\">\n",
                    "https?://(www\\.)?old\\.example\\.com/([a-z]+)\\.htm",
                    "https://new.example.org/$2.html", true, false, false,
                    "<a href=\"https://new.example.org/about.html\">\n"
                    "<a href=\"https://new.example.org/news.html\">\n"},
        PatternCase{"anchors_take_each_line_apart", "ab\nab ab\n", "^ab|ab$", "X", true, false,
                    false, "X\nX X\n"},
        PatternCase{"dollar_anchors_before_cr_lf", "end\r\nend end\r\n", "end$", "END", true, false,
                    false, "END\r\nend END\r\n"},
        PatternCase{"a_match_never_takes_the_line_end", "a b\r\nc\n", "\\s+$", "", true, false,
                    false, "a b\r\nc\n"},
        PatternCase{"a_cr_no_lf_follows_is_the_last_character", "first\r\nlast\r", "(.)$", "[$1]",
                    true, false, false, "firs[t]\r\nlast[\r]"},
        PatternCase{"a_pattern_finds_a_cr_no_lf_follows", "a\r\nb\r", "\\r", "X", true, false,
                    false, "a\r\nbX"},
        PatternCase{"dot_stops_at_the_line_end", "x1\nx2\n", "x.*", "<$0>", true, false, false,
                    "<x1>\n<x2>\n"},
        PatternCase{"empty_matches_advance_one_character", "axb\n", "x*", "-", true, false, false,
                    "-a--b-\n"},
        PatternCase{"an_empty_match_at_an_empty_line", "\nq\n", "^", ">", true, false, false,
                    ">\n>q\n"},
        PatternCase{"named_groups_and_braces", "2024-05-06\n", "(?<y>\\d+)-(?<m>\\d+)-(\\d+)",
                    "${3}1.${m}.${y}", true, false, false, "061.05.2024\n"},
        PatternCase{"two_digits_name_group_twelve", "abcdefghijkl\n",
                    "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)", "$12$1", true, false, false, "la\n"},
        PatternCase{"dollar_dollar_is_a_dollar", "price 5\n", "(\\d)", "$$$1.00", true, false,
                    false, "price $5.00\n"},
        PatternCase{"an_unset_group_is_empty", "ac\n", "a(b)?c", "[$1]", true, false, false,
                    "[]\n"},
        PatternCase{"without_case_letters_of_every_script_fold", "\xC3\x89t\xC3\xA9 ETE\n",
                    "\xC3\xA9t\xC3\xA9", "x", true, false, false, "x ETE\n"},
        PatternCase{"with_case_they_do_not", "\xC3\x89t\xC3\xA9 \xC3\xA9t\xC3\xA9\n",
                    "\xC3\xA9t\xC3\xA9", "x", true, false, true, "\xC3\x89t\xC3\xA9 x\n"},
        PatternCase{"a_literal_text_folds_ascii_only", "\xC3\x89T\xC3\x89 \xC3\xA9T\xC3\xA9\n",
                    "\xC3\xA9t\xC3\xA9", "x", false, false, false, "\xC3\x89T\xC3\x89 x\n"},
        PatternCase{"a_pattern_with_whole_words", "cat concatenate cat_ cat.\n", "c.t", "dog", true,
                    true, false, "dog concatenate cat_ dog.\n"},
        PatternCase{"whole_words_need_non_word_neighbours", "-cat a-cat -cat\n", "-cat", "X", false,
                    true, false, "X a-cat X\n"},
        PatternCase{"literal_whole_words", "cat concatenate Cat cats\n", "cat", "dog", false, true,
                    false, "dog concatenate dog cats\n"},
        PatternCase{"a_word_does_not_end_inside_an_accented_one", "caf caf\xC3\xA9\n", "caf", "X",
                    false, true, false, "X caf\xC3\xA9\n"},
        PatternCase{"nor_in_a_windows_1252_page", w1252 + "caf caf\xE9\n", "caf", "X", false, true,
                    false, w1252 + "X caf\xE9\n"},
        PatternCase{"nor_for_a_pattern", w1252 + "caf caf\xE9\n", "ca.", "X", true, true, false,
                    w1252 + "X caf\xE9\n"},
        PatternCase{"a_windows_1252_page_with_an_accented_pattern",
                    w1252 + "caf\xE9 CAF\xC9 cafe\n", "caf\xC3\xA9", "bar\xC3\xA8", true, false,
                    false, w1252 + "bar\xE8 bar\xE8 cafe\n"},
        PatternCase{"dot_is_one_character_of_the_page", w1252 + "a\xE9z\n", "a.z", "[$0]", true,
                    false, false, w1252 + "[a\xE9z]\n"},
        PatternCase{"windows_1252_c1_bytes_are_their_controls", w1252 + "a\x81\x8D\x8F\x90\x9Dz\n",
                    "[\\x{81}\\x{8D}\\x{8F}\\x{90}\\x{9D}]", "-", true, false, false,
                    w1252 + "a-----z\n"},
        PatternCase{"a_match_holding_a_c1_byte_is_written_back", w1252 + "{\x81\xE9}\n", "{(.+)}",
                    "[$1]", true, false, false, w1252 + "[\x81\xE9]\n"},
        PatternCase{"backslash_is_not_a_shift_jis_trail_byte", sjisMeta + "a" + sjisSo + "b\\c\n",
                    "\\\\", "/", true, false, false, sjisMeta + "a" + sjisSo + "b/c\n"},
        PatternCase{"dot_is_a_shift_jis_character", sjisMeta + "<" + sjisSo + ">\n", "<(.)>",
                    "[$1]", true, false, false, sjisMeta + "[" + sjisSo + "]\n"},
        PatternCase{"a_literal_backslash_in_shift_jis", sjisMeta + sjisSo + "\\\n", "\\", "/",
                    false, false, false, sjisMeta + sjisSo + "/\n"},
        PatternCase{"literal_whole_words_in_shift_jis", sjisMeta + "ab " + sjisSo + "ab\n", "ab",
                    "X", false, true, false, sjisMeta + "X " + sjisSo + "ab\n"},
        PatternCase{"lines_without_a_match_keep_their_bytes", "caf\xC3 \r\nzz\n\xFF\xFEold\n", "z+",
                    "y", true, false, false, "caf\xC3 \r\ny\n\xFF\xFEold\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Patterns outside a table of cases, in the fixture as it comes.
using patterns_in_a_pass = RewritePassFixture;

// A replacement the page's encoding cannot hold leaves the whole page as it was.
TEST_F(patterns_in_a_pass, a_replacement_the_encoding_cannot_hold_leaves_the_page) {
    const std::string page = "<meta charset=windows-1252>\nfirst\nsecond\n";
    writeFile(site / "a.htm", page);
    state.regex = true;
    state.searchText = "sec(ond)";
    // C5 82 decodes to 5 * 64 + 2 = 322, the U+0142 of the message. Only the inserted text is
    // outside windows-1252; the search fits the encoding and matches on the third line.
    state.replaceText = "\xC5\x82$1"; // "ł"
    dialogs.expectMessage("The page was left as it was: " + inSite("a.htm") +
                              " is in windows-1252, which has no character \"\xC5\x82\" (U+0142).",
                          Buttons::Ok, Answer::Ok);
    runPass();
    EXPECT_EQ(readFile(site / "a.htm"), page);
    EXPECT_EQ(namesIn(site.path()), std::vector<std::string>{"a.htm"}) << "no copy left";
    // One failure for the page although its bytes are unchanged, which tells this outcome from a
    // page without a match.
    EXPECT_EQ(totals.failures, 1);
}

} // namespace
} // namespace wendrix::testing
