#include "RewritePassFixture.h"
#include "wendrix/pass/LineReplacer.h"
#include "wendrix/pass/ReplaceInLine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wendrix::testing {
namespace {

const std::string ellipsis = "\xE2\x80\xA6";
const std::string promptEnd = "\r\r=>OLD<=  replace by  =>new<=\r";

// Digits that tell every position of the line apart within ten bytes.
std::string digits(std::size_t size) {
    std::string text(size, '0');
    for (std::size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>('0' + (i / 7 + i) % 10);
    return text;
}

// A line of size bytes with "old" at each of the positions.
std::string lineWithOld(std::size_t size, const std::vector<std::size_t>& at) {
    std::string line = digits(size);
    for (std::size_t position : at)
        line.replace(position, 3, "old");
    return line;
}

class line_prompt : public RewritePassFixture {
protected:
    line_prompt() { state.confirmEach = true; }

    // The prompts shown while every occurrence of the line is declined.
    std::vector<std::string> promptsFor(const std::string& line) {
        AgreeingDeclining answering;
        ReplaceInLine(state, answering, pointers, line, "OLD", "new");
        return answering.shown;
    }

    class AgreeingDeclining : public AgreeingDialogs {
    public:
        Answer messageBox(const std::string& text, Buttons buttons) override {
            AgreeingDialogs::messageBox(text, buttons);
            return Answer::No;
        }
    };
};

TEST_F(line_prompt, shows_a_short_line_whole) {
    for (const std::size_t size : {3u, 120u, 300u}) {
        const std::string line = lineWithOld(size, {size - 3});
        EXPECT_EQ(promptsFor(line), std::vector<std::string>{"line:\r" + line + promptEnd}) << size;
    }
}

struct CutCase {
    const char* name;
    friend void PrintTo(const CutCase& c, std::ostream* out) { *out << c.name; }
    std::size_t size;
    std::size_t at;
    bool cutBefore;
    bool cutAfter;
};

class line_prompt_cut : public line_prompt, public ::testing::WithParamInterface<CutCase> {};

// A long line shows the occurrence with some of the line on each side, and "…" where the
// line goes on; the prompt stays small however long the line is.
TEST_P(line_prompt_cut, shows_the_part_around_the_occurrence) {
    const CutCase& c = GetParam();
    const std::string line = lineWithOld(c.size, {c.at});
    const std::vector<std::string> prompts = promptsFor(line);
    ASSERT_EQ(prompts.size(), 1u);
    const std::string& prompt = prompts[0];

    EXPECT_LE(prompt.size(), promptLineLimit + 2 * ellipsis.size() + 40) << "a small prompt";
    EXPECT_EQ(prompt.starts_with("line:\r" + ellipsis), c.cutBefore);
    EXPECT_EQ(prompt.ends_with(ellipsis + promptEnd), c.cutAfter);
    EXPECT_TRUE(prompt.ends_with(promptEnd));
    // The occurrence with a good part of the line on each side, as far as the line goes.
    const std::size_t context = 100;
    const std::size_t from = c.at > context ? c.at - context : 0;
    const std::string around = line.substr(from, std::min(c.size, c.at + 3 + context) - from);
    EXPECT_NE(prompt.find(around), std::string::npos);
    if (!c.cutBefore) {
        EXPECT_TRUE(prompt.starts_with("line:\r" + line.substr(0, 10)));
    }
    if (!c.cutAfter) {
        EXPECT_NE(prompt.find(line.substr(c.size - 10) + promptEnd), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    long_lines, line_prompt_cut,
    ::testing::Values(CutCase{"one_byte_too_long", 301, 0, false, true},
                      CutCase{"one_megabyte_middle", 1u << 20, 1u << 19, true, true},
                      CutCase{"one_megabyte_start", 1u << 20, 0, false, true},
                      CutCase{"one_megabyte_end", 1u << 20, (1u << 20) - 3, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Each occurrence of a long line gets a prompt of its own part of the line.
TEST_F(line_prompt, pass_over_a_long_line_asks_about_each_part) {
    const std::size_t size = 1u << 20;
    const std::string line = lineWithOld(size, {1000, 700000});
    writeFile(site / "page.htm", line + "\r\n");
    AgreeingDialogs agreeing;

    runPass(posixFiles, agreeing);

    ASSERT_EQ(agreeing.shown.size(), 3u); // two occurrences, then whether to save
    EXPECT_NE(agreeing.shown[0].find(line.substr(950, 100)), std::string::npos);
    EXPECT_EQ(agreeing.shown[0].find(line.substr(699950, 100)), std::string::npos);
    EXPECT_NE(agreeing.shown[1].find(line.substr(699950, 100)), std::string::npos);
    EXPECT_LT(agreeing.shown[1].size(), 1000u);
    EXPECT_EQ(agreeing.shown[2], messages::saveQuestion(2, "page.htm"));
    std::string expected = line;
    expected.replace(1000, 3, "new").replace(700000, 3, "new");
    EXPECT_EQ(readFile(site / "page.htm"), expected + "\r\n");
}

} // namespace
} // namespace wendrix::testing
