// --help wrapped to where it is read, never inside a word, and the manual page made from it
// keeping its commands and addresses whole.

#include "CliFixtures.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace wendrix::testing {
namespace {

// The help as a shell under the test's terminal gets it: COLUMNS as given (none: unset), and
// standard output the terminal, stty's columns wide, or a pipe.
std::string help(const std::string& columns, int terminalColumns) {
    Session session;
    session.terminal = terminalColumns > 0;
    const std::string environment =
        columns.empty() ? "unset COLUMNS; " : "export COLUMNS=" + columns + "; ";
    const std::string command = terminalColumns > 0
                                    ? "stty cols " + std::to_string(terminalColumns) +
                                          " </dev/tty && \"$0\" --help >/dev/tty"
                                    : "\"$0\" --help";
    const Outcome run =
        runProgram("/bin/sh", {"-c", environment + command, WENDRIX_CLI_PATH}, session);
    EXPECT_EQ(run.status, 0) << run.err;
    return terminalColumns > 0 ? run.terminal : run.out;
}

// The help's words in order, without the ends of a command's lines that go on.
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        if (word != "\\")
            words.push_back(word);
    return words;
}

std::size_t columnsOf(const std::string& line) {
    return static_cast<std::size_t>(std::count_if(line.begin(), line.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Wide enough that no text is wrapped: each on one line, as help2man reads it.
const std::string wholeLines = "10000";

struct WidthCase {
    const char* name;
    friend void PrintTo(const WidthCase& c, std::ostream* out) { *out << c.name; }
    std::string columns; // COLUMNS; none: unset
    int terminal;        // the terminal's columns; 0: standard output is a pipe
    std::size_t width;
};

const std::vector<WidthCase> widthCases{
    {"a_pipe", "", 0, 80},
    {"a_narrow_terminal", "", 50, 50},
    {"a_wide_terminal", "", 132, 132},
    {"columns_over_a_pipe", "64", 0, 64},
    {"columns_over_a_terminal", "72", 100, 72},
};

class cli_help_layout : public ::testing::TestWithParam<WidthCase> {};

TEST_P(cli_help_layout, wraps_to_the_width_between_words) {
    const WidthCase& c = GetParam();
    const std::string wrapped = help(c.columns, c.terminal);
    // Only a word longer than a line may reach past it, on a line of its own.
    for (const std::string& line : linesOf(wrapped)) {
        if (wordsOf(line).size() > 1) {
            EXPECT_LE(columnsOf(line), c.width) << line;
        }
    }
    EXPECT_EQ(wordsOf(wrapped), wordsOf(help(wholeLines, 0)));
}

INSTANTIATE_TEST_SUITE_P(widths, cli_help_layout, ::testing::ValuesIn(widthCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The page as man shows it at 80 columns holds each example command on a line of its own, and
// every address whole.
TEST(cli_manual_page, keeps_commands_and_addresses_whole) {
    if (::system("command -v man >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "man is not installed";
    const Outcome page =
        runProgram("/bin/sh", {"-c", "MANWIDTH=80 man -l \"$0\"", WENDRIX_CLI_MANUAL_PAGE});
    ASSERT_EQ(page.status, 0) << page.err;
    EXPECT_EQ(page.err, "") << "the page does not read cleanly";
    std::vector<std::string> shown;
    for (const std::string& line : linesOf(page.out))
        shown.push_back(line.substr(std::min(line.find_first_not_of(' '), line.size())));
    const std::string whole = help(wholeLines, 0);
    for (const std::string& line : linesOf(whole)) {
        if (line.starts_with("  $ ")) {
            EXPECT_NE(std::find(shown.begin(), shown.end(), line.substr(2)), shown.end()) << line;
        }
    }
    for (const std::string& word : wordsOf(whole)) {
        if (word.find("://") != std::string::npos) {
            EXPECT_NE(page.out.find(word), std::string::npos) << word;
        }
    }
}

} // namespace
} // namespace wendrix::testing
