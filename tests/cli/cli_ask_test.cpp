#include "CliFixtures.h"

#include <gtest/gtest.h>

namespace wendrix::testing {
namespace {

// The questions as the terminal shows them; PAGE stands for the page's path.
const std::string first =
    "\nPAGE\nline:\n<a href=\"old\">old</a>\r\n\n=>old<=  replace by  =>new<=\n[y/n] ";
const std::string second = "=>old<=  replace by  =>new<=\n[y/n] ";
const std::string third = "line:\nOLD\n\n=>old<=  replace by  =>new<=\n[y/n] ";
const std::string again = "Please answer y or n: ";
const std::string save = "Alle wijzigingen (2) bewaren? [y/n] ";

struct AskCase {
    const char* name;
    friend void PrintTo(const AskCase& c, std::ostream* out) { *out << c.name; }
    std::vector<std::pair<std::string, std::string>> answers; // question awaited, reply typed
    std::string page;                                         // as it is afterwards
    int status;
};

// The questions come on the terminal, one per occurrence, then one before saving.
class cli_ask : public ::testing::TestWithParam<AskCase> {};

TEST_P(cli_ask, answers_on_the_terminal_decide_each_replacement_and_the_save) {
    const AskCase& c = GetParam();
    CliSite s;
    plant(s.site, {{"a.htm", "<a href=\"old\">old</a>\r\nOLD\n"}});
    Session session = s.session();
    session.terminal = true;
    session.answers = c.answers;
    std::string& named = session.answers.front().first;
    named.replace(named.find("PAGE"), 4, (s.site / "a.htm").string());

    const Outcome run = runCli({"--ask", "old", "new", s.site.string()}, session);

    EXPECT_EQ(run.status, c.status) << run.err << run.terminal;
    EXPECT_EQ(readFile(s.site / "a.htm"), c.page);
    const std::size_t saveAsked = run.terminal.find("bewaren");
    EXPECT_TRUE(saveAsked == std::string::npos ||
                run.terminal.find("bewaren", saveAsked + 1) == std::string::npos)
        << "one save question at most";
}

INSTANTIATE_TEST_SUITE_P(
    answers, cli_ask,
    ::testing::Values(
        AskCase{"some_taken_and_saved",
                {{first, "y\n"}, {second, "n\n"}, {third, "yes\n"}, {save, "y\n"}},
                "<a href=\"new\">old</a>\r\nnew\n",
                0},
        AskCase{"save_declined",
                {{first, "y\n"}, {second, "y\n"}, {third, "n\n"}, {save, "n\n"}},
                "<a href=\"old\">old</a>\r\nOLD\n",
                1},
        AskCase{
            "an_unclear_answer_is_asked_again",
            {{first, "maybe\n"}, {again, "y\n"}, {second, "N\n"}, {third, "y\n"}, {save, "y\n"}},
            "<a href=\"new\">old</a>\r\nnew\n",
            0},
        AskCase{"none_taken_asks_no_save",
                {{first, "n\n"}, {second, "n\n"}, {third, "n\n"}},
                "<a href=\"old\">old</a>\r\nOLD\n",
                1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(cli_ask_diff, shows_only_the_pages_that_are_saved) {
    CliSite s;
    plant(s.site, {{"a.htm", "old\n"}, {"b.htm", "old\n"}});
    Session session = s.session();
    session.terminal = true;
    session.answers = {{"[y/n] ", "y\n"},
                       {"bewaren? [y/n] ", "n\n"},
                       {"[y/n] ", "y\n"},
                       {"bewaren? [y/n] ", "y\n"}};

    const Outcome run = runCli({"-q", "--ask", "--diff", "old", "new", s.site.string()}, session);

    EXPECT_EQ(run.status, 0) << run.err << run.terminal;
    EXPECT_EQ(contents(s.site), (Tree{{"a.htm", "old\n"}, {"b.htm", "new\n"}}));
    EXPECT_EQ(run.out, "--- a/b.htm\n+++ b/b.htm\n@@ -1,1 +1,1 @@\n-old\n+new\n");
}

} // namespace
} // namespace wendrix::testing

namespace wendrix::testing {
namespace {

// With a pattern each question shows the text matched and its replacement after expansion.
TEST(cli_ask_pattern, shows_each_match_and_its_expansion) {
    CliSite s;
    plant(s.site, {{"a.htm", "see old/a.htm and old/b.htm\n"}});
    Session session = s.session();
    session.terminal = true;
    session.answers = {{"=>old/a.htm<=  replace by  =>new/a.html<=\n[y/n] ", "n\n"},
                       {"=>old/b.htm<=  replace by  =>new/b.html<=\n[y/n] ", "y\n"},
                       {"Alle wijzigingen (1) bewaren? [y/n] ", "y\n"}};

    const Outcome run =
        runCli({"--ask", "-E", "old/([a-z])\\.htm", "new/$1.html", s.site.string()}, session);

    EXPECT_EQ(run.status, 0) << run.err << run.terminal;
    EXPECT_EQ(readFile(s.site / "a.htm"), "see old/a.htm and new/b.html\n");
}

} // namespace
} // namespace wendrix::testing
