/*
 * Drives ReplaceInLine on single strings in memory, with no page or pass around it. The options,
 * the change count and the last question with its answer live in the MainState passed in, so each
 * run builds a new state and checks it after the call, along with the returned line. Scripted
 * dialogs answer in the user's place, and recording pointers keep what was set on the screen.
 */
#include "support/FakeWindow.h"
#include "support/ScriptedDialogs.h"
#include "wendrix/match/AsciiCase.h"
#include "wendrix/pass/ReplaceInLine.h"
#include "wendrix/seam/MainState.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wendrix::testing {
namespace {

// Fixes the texts that go into a question, because promptForOld is compared with it byte for byte.
MainState englishState(bool caseSensitive, bool confirmEach) {
    MainState state;
    state.caseSensitive = caseSensitive;
    state.confirmEach = confirmEach;
    state.lineBreak = "\r";
    state.lineLabel = "line:";
    state.replaceLabel = "  replace by  ";
    return state;
}

struct LineCase {
    const char* name;
    // Tests are named by the case, not by a dump of its bytes.
    friend void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }
    std::string line;
    std::string search;
    std::string replace;
    bool caseSensitive;
    std::string expected;
    // What this line alone adds; the test starts the count at 5 to tell adding from overwriting.
    std::int64_t changes;
};

class replace_in_line : public ::testing::TestWithParam<LineCase> {};

TEST_P(replace_in_line, replaces_every_occurrence_once) {
    const LineCase& c = GetParam();
    MainState state = englishState(c.caseSensitive, false);
    state.changeCount = 5; // grows from what the file counted so far
    ScriptedDialogs dialogs;
    RecordingPointers pointers;

    EXPECT_EQ(ReplaceInLine(state, dialogs, pointers, c.line, c.search, c.replace), c.expected);
    EXPECT_EQ(state.changeCount, 5 + c.changes);
    EXPECT_TRUE(state.lineWork.workText.empty());
    // No question is asked with confirmEach off, so no pointer is set; confirm_each expects one
    // for each question.
    EXPECT_TRUE(pointers.screen.empty());
}

// The search goes on behind the inserted text: in aaa the first aa becomes b, the single a left
// over cannot match, and the result is ba with one change. In the same way x becomes xx once, not
// again and again.
INSTANTIATE_TEST_SUITE_P(
    cases, replace_in_line,
    ::testing::Values(
        LineCase{"no_occurrence", "hello world\r", "xyz", "Q", true, "hello world\r", 0},
        LineCase{"inserted_text_not_searched_again", "x\r", "x", "xx", true, "xx\r", 1},
        LineCase{"empty_replacement_deletes", "a--b-c\r", "-", "", true, "abc\r", 3},
        LineCase{"adjacent_occurrences", "abab\r", "ab", "R", true, "RR\r", 2},
        LineCase{"overlapping_occurrences", "aaa\r", "aa", "b", true, "ba\r", 1},
        LineCase{"insensitive_finds_every_case", "abc Abc ABC\r", "ABC", "x", false, "x x x\r", 3},
        LineCase{"sensitive_finds_exact_case", "abc Abc ABC\r", "ABC", "x", true, "abc Abc x\r", 1},
        LineCase{"insensitive_keeps_case_outside", "Café Old ÉCOLE old\r", "OLD", "neW", false,
                 "Café neW ÉCOLE neW\r", 2},
        LineCase{"insensitive_folds_ascii_only", "é É\r", "É", "E", false, "é E\r", 1},
        LineCase{"insensitive_with_lower_search", "OLD\r", "old", "new", false, "new\r", 1},
        LineCase{"address_in_a_short_line", "<a href=\"http://Old.nl/\">\r", "\"HTTP://OLD.NL/\"",
                 "\"http://new.nl/\"", false, "<a href=\"http://new.nl/\">\r", 1},
        LineCase{"line_of_cr_alone", "\r", "abc", "x", false, "\r", 0},
        LineCase{"empty_search_changes_nothing", "abc\r", "", "x", true, "abc\r", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// 40000 is above 32767, the most a signed sixteen-bit count can hold. Each b becomes two bytes, so
// the line also grows, from 80000 bytes to 120000.
TEST(replace_in_line, counts_past_sixteen_bits) {
    MainState state = englishState(true, false);
    ScriptedDialogs dialogs;
    RecordingPointers pointers;
    std::string line, expected;
    for (int i = 0; i < 40000; ++i) {
        line += "ab";
        expected += "acd";
    }

    EXPECT_EQ(ReplaceInLine(state, dialogs, pointers, line, "b", "cd"), expected);
    EXPECT_EQ(state.changeCount, 40000);
}

// Lines long enough for the skip-table search, with occurrences at the very start, at
// the very end and at irregular places between, for needles of several lengths.
TEST(replace_in_line, long_lines_find_every_occurrence) {
    for (const std::string needle : {"q", "qXz", "qXzq", "<a href=\"http://old.example/\">"}) {
        for (const bool caseSensitive : {true, false}) {
            MainState state = englishState(caseSensitive, false);
            ScriptedDialogs dialogs;
            RecordingPointers pointers;
            std::string line, expected;
            std::int64_t occurrences = 0;
            for (std::size_t i = 0; line.size() < 20000; ++i, ++occurrences) {
                line += needle;
                expected += "#";
                // Filler letters run from a to p and each needle holds a character outside that
                // range, whatever its case, so no occurrence arises by chance. The first length is
                // 0, which puts two needles side by side; then come 37, 74 and so on, modulo 301.
                const std::string filler(i * 37 % 301, static_cast<char>('a' + i % 16));
                line += filler;
                expected += filler;
            }
            line += needle;
            expected += "#";
            const std::string search = caseSensitive ? needle : upperAscii(needle);

            EXPECT_EQ(ReplaceInLine(state, dialogs, pointers, line, search, "#"), expected)
                << needle << (caseSensitive ? " case-sensitive" : "");
            // One more than the loop counted, for the needle appended at the very end.
            EXPECT_EQ(state.changeCount, occurrences + 1) << needle;
        }
    }
}

// Three CRs follow the line's text: its own and two line breaks. Between the arrows stands the
// search text as given, OLD, not the old or Old that was found.
constexpr const char* promptForOld = "line:\rold and Old\r\r\r=>OLD<=  replace by  =>new<=\r";

struct ConfirmCase {
    const char* name;
    // Tests are named by the case, not by a dump of its bytes.
    friend void PrintTo(const ConfirmCase& c, std::ostream* out) { *out << c.name; }
    // One for each occurrence, from left to right; never empty, as the test reads the last one.
    std::vector<Answer> answers;
    std::string expected;
    std::int64_t changes;
};

class confirm_each : public ::testing::TestWithParam<ConfirmCase> {};

TEST_P(confirm_each, asks_per_occurrence_with_the_line_as_read) {
    const ConfirmCase& c = GetParam();
    MainState state = englishState(false, true);
    ScriptedDialogs dialogs;
    // The same text is expected each time: after a yes to the first occurrence, the second
    // question still shows the line with old in it, not new.
    for (Answer answer : c.answers)
        dialogs.expectMessage(promptForOld, Buttons::YesNoQuestion, answer);
    RecordingPointers pointers;

    EXPECT_EQ(ReplaceInLine(state, dialogs, pointers, "old and Old\r", "OLD", "new"), c.expected);
    EXPECT_EQ(state.changeCount, c.changes);
    EXPECT_EQ(state.lineWork.prompt, promptForOld);
    EXPECT_EQ(state.lineWork.answer, static_cast<int>(c.answers.back()));
    EXPECT_EQ(pointers.screen, std::vector<Pointer>(c.answers.size(), Pointer::Default));
}

// A no keeps that occurrence and the search goes on behind it: no then yes gives "old and new"
// with one change.
INSTANTIATE_TEST_SUITE_P(
    answers, confirm_each,
    ::testing::Values(ConfirmCase{"no_to_all", {Answer::No, Answer::No}, "old and Old\r", 0},
                      ConfirmCase{"yes_then_no", {Answer::Yes, Answer::No}, "new and Old\r", 1},
                      ConfirmCase{"no_then_yes", {Answer::No, Answer::Yes}, "old and new\r", 1},
                      ConfirmCase{"yes_to_all", {Answer::Yes, Answer::Yes}, "new and new\r", 2}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wendrix::testing
