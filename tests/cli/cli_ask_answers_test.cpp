// wendrix-cli --ask run as a program, its answers typed on its terminal: besides y and n, a
// (yes to the rest of the page), s (skip the page) and q (stop), in the letters of the
// language and in English's; the end of the input stops as q does. What the run says it did,
// and what its journal holds, agree with the pages afterwards.
#include "CliFixtures.h"
#include "support/Catalogue.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace wendrix::testing {
namespace {

// An answer as the user types it; the Own ones in the language's letters.
enum class Typed { Yes, No, All, Skip, Stop, EnglishSkip, EnglishStop, EndOfInput };

struct Letters {
    friend void PrintTo(const Letters& l, std::ostream* out) { *out << l.lang; }
    const char* lang; // LANG
    bool dutch;
    const char *yes, *no, *all, *skip, *stop;
};
const Letters languages[] = {{"C", false, "y", "n", "a", "s", "q"},
                             {"nl_NL.UTF-8", true, "j", "n", "a", "o", "t"}};

std::string typed(const Letters& l, Typed answer) {
    switch (answer) {
    case Typed::Yes:
        return std::string(l.yes) + "\n";
    case Typed::No:
        return std::string(l.no) + "\n";
    case Typed::All:
        return std::string(l.all) + "\n";
    case Typed::Skip:
        return std::string(l.skip) + "\n";
    case Typed::Stop:
        return std::string(l.stop) + "\n";
    case Typed::EnglishSkip:
        return "S\n";
    case Typed::EnglishStop:
        return "q\n";
    case Typed::EndOfInput:
        return "\x04"; // Ctrl-D at the start of a line: the terminal's input ends
    }
    return {};
}

// The questions awaited on the terminal: a.htm holds two occurrences on its one line, b.htm one.
enum class Asked { A1, A2, SaveA1, SaveA2, B1, SaveB };

std::string question(const ShownTexts& t, Asked asked) {
    // One line a page: its occurrences are those of the line.
    const auto place = [&](const char* page, const char* k, const char* n) {
        return t.plural("%1: occurrence %2 of %3 in this page, %4 of %5 on line %6", std::stoi(n),
                        {page, k, n, k, n, "1"}) +
               "\n" + t("[y/n/a/s/q] ");
    };
    const auto save = [&](const char* count, const char* page) {
        return t("Save all changes (%1)?", {count}) + "\n" + page + " " + t("[y/n] ");
    };
    switch (asked) {
    case Asked::A1:
        return place("a.htm", "1", "2");
    case Asked::A2:
        return place("a.htm", "2", "2");
    case Asked::SaveA1:
        return save("1", "a.htm");
    case Asked::SaveA2:
        return save("2", "a.htm");
    case Asked::B1:
        return place("b.htm", "1", "1");
    case Asked::SaveB:
        return save("1", "b.htm");
    }
    return {};
}

struct AnswersCase {
    friend void PrintTo(const AnswersCase& c, std::ostream* out) { *out << c.name; }
    const char* name;
    std::vector<std::pair<Asked, Typed>> steps;
    std::string a, b; // the pages afterwards
    std::int64_t replacements, pages;
    int status;
};

const AnswersCase answersCases[] = {
    {"all_in_the_page",
     {{Asked::A1, Typed::All}, {Asked::SaveA2, Typed::Yes}, {Asked::B1, Typed::No}},
     "new new\n",
     "old\n",
     2,
     1,
     0},
    {"all_after_a_no",
     {{Asked::A1, Typed::No},
      {Asked::A2, Typed::All},
      {Asked::SaveA1, Typed::Yes},
      {Asked::B1, Typed::Yes},
      {Asked::SaveB, Typed::Yes}},
     "old new\n",
     "new\n",
     2,
     2,
     0},
    {"skip_the_page",
     {{Asked::A1, Typed::Yes},
      {Asked::A2, Typed::Skip},
      {Asked::B1, Typed::Yes},
      {Asked::SaveB, Typed::Yes}},
     "old old\n",
     "new\n",
     1,
     1,
     0},
    {"english_skip",
     {{Asked::A1, Typed::EnglishSkip}, {Asked::B1, Typed::Yes}, {Asked::SaveB, Typed::Yes}},
     "old old\n",
     "new\n",
     1,
     1,
     0},
    {"stop", {{Asked::A1, Typed::Yes}, {Asked::A2, Typed::Stop}}, "old old\n", "old\n", 0, 0, 1},
    {"stop_in_the_second_page",
     {{Asked::A1, Typed::All}, {Asked::SaveA2, Typed::Yes}, {Asked::B1, Typed::EnglishStop}},
     "new new\n",
     "old\n",
     2,
     1,
     0},
    {"end_of_input_stops", {{Asked::A1, Typed::EndOfInput}}, "old old\n", "old\n", 0, 0, 1},
    {"end_of_input_after_all_keeps_the_page",
     {{Asked::A1, Typed::All}, {Asked::SaveA2, Typed::EndOfInput}},
     "old old\n",
     "old\n",
     0,
     0,
     1},
};

class cli_ask_answers : public ::testing::TestWithParam<std::tuple<Letters, AnswersCase>> {};

TEST_P(cli_ask_answers, decide_pages_summary_and_journal) {
    const auto& [letters, c] = GetParam();
    const ShownTexts t(letters.dutch);
    CliSite s;
    plant(s.site, {{"a.htm", "old old\n"}, {"b.htm", "old\n"}});
    Session session = s.session();
    session.environment.emplace_back("LANG", letters.lang);
    session.terminal = true;
    for (const auto& [asked, answer] : c.steps)
        session.answers.emplace_back(question(t, asked), typed(letters, answer));

    const Outcome run = runCli({"--ask", "old", "new", s.site.string()}, session);

    EXPECT_EQ(run.status, c.status) << run.err << run.terminal;
    EXPECT_EQ(contents(s.site), (Tree{{"a.htm", c.a}, {"b.htm", c.b}})) << run.terminal;
    const std::string totals =
        t("%1 in %2, %3",
          {t.plural("%1 replacement", c.replacements, {std::to_string(c.replacements)}),
           t.plural("%1 page", c.pages, {std::to_string(c.pages)}),
           t.plural("%1 directory", 1, {"1"})});
    EXPECT_NE(run.out.find(totals), std::string::npos) << run.out;
    // Stopped, the run asks nothing more.
    const std::vector<std::pair<Asked, Typed>>& steps = c.steps;
    if (steps.back().second == Typed::Stop || steps.back().second == Typed::EnglishStop ||
        steps.back().second == Typed::EndOfInput) {
        const std::string lastAsked = question(t, steps.back().first);
        const std::size_t after = run.terminal.rfind(lastAsked) + lastAsked.size();
        EXPECT_EQ(run.terminal.find(t("[y/n/a/s/q] "), after), std::string::npos) << run.terminal;
        EXPECT_EQ(run.terminal.find(t("[y/n] "), after), std::string::npos) << run.terminal;
    }
    // The journal holds the pages saved, and nothing of a page skipped or stopped in.
    if (c.pages > 0) {
        const Outcome listed = runCli({"--list-runs"}, s.session());
        const std::string held = std::to_string(c.pages) + (c.pages == 1 ? " page, " : " pages, ") +
                                 std::to_string(c.replacements) +
                                 (c.replacements == 1 ? " replacement\n" : " replacements\n");
        EXPECT_TRUE(listed.out.ends_with("  " + held)) << listed.out;
        ASSERT_EQ(runCli({"--undo"}, s.session()).status, 0);
        EXPECT_EQ(contents(s.site), (Tree{{"a.htm", "old old\n"}, {"b.htm", "old\n"}}));
    }
}

INSTANTIATE_TEST_SUITE_P(answers, cli_ask_answers,
                         ::testing::Combine(::testing::ValuesIn(languages),
                                            ::testing::ValuesIn(answersCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).dutch ? "dutch_"
                                                                              : "english_") +
                                    std::get<1>(info.param).name;
                         });

// A stop, typed or by the input's end, ends the whole run: a directory given after the one
// at work is not entered.
TEST(cli_ask_answers_stop, ends_the_run_before_the_next_directory) {
    for (const char* typedStop : {"q\n", "\x04"}) {
        CliSite s;
        const std::filesystem::path second = s.temp / "second";
        plant(s.site, {{"a.htm", "old\n"}});
        plant(second, {{"b.htm", "old\n"}});
        Session session = s.session();
        session.terminal = true;
        session.answers = {
            {"a.htm: occurrence 1 of 1 in this page, 1 of 1 on line 1\n[y/n/a/s/q] ", typedStop}};

        const Outcome run =
            runCli({"--ask", "old", "new", s.site.string(), second.string()}, session);

        EXPECT_EQ(run.status, 1) << run.err << run.terminal;
        EXPECT_EQ(run.out, "0 replacements in 0 pages, 1 directory\n") << typedStop;
        EXPECT_EQ(run.terminal.find("b.htm"), std::string::npos) << run.terminal;
        EXPECT_EQ(readFile(second / "b.htm"), "old\n");
    }
}

// An answer the question does not know is asked again with the five letters.
TEST(cli_ask_answers_again, an_unknown_answer_names_the_five_letters) {
    for (const Letters& letters : languages) {
        const ShownTexts t(letters.dutch);
        CliSite s;
        plant(s.site, {{"a.htm", "old\n"}});
        Session session = s.session();
        session.environment.emplace_back("LANG", letters.lang);
        session.terminal = true;
        session.answers = {{t("[y/n/a/s/q] "), "x\n"},
                           {t("Please answer y, n, a, s or q: "), std::string(letters.all) + "\n"},
                           {t("[y/n] "), std::string(letters.yes) + "\n"}};

        const Outcome run = runCli({"--ask", "old", "new", s.site.string()}, session);

        EXPECT_EQ(run.status, 0) << run.err << run.terminal;
        EXPECT_EQ(readFile(s.site / "a.htm"), "new\n") << letters.lang;
    }
}

} // namespace
} // namespace wendrix::testing
