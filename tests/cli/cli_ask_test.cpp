/*
 * Runs --ask against small pages and answers its questions on a pseudo-terminal, checking the
 * pages, the exit status and the questions themselves. The main test combines each language with
 * each case: a case lists steps and symbolic replies, which are turned into the exact text to
 * await and the keys to type, and these become the session's answers. They are awaited in order,
 * so a case must list its questions in the order the program asks them. Two further tests, in
 * English, cover --ask together with --diff and with a pattern.
 */
#include "CliFixtures.h"
#include "support/Catalogue.h"

#include <cctype>
#include <gtest/gtest.h>
#include <tuple>

namespace wendrix::testing {
namespace {

// The questions as the terminal shows them, in the language of the environment; PAGE stands
// for the page's path.
struct Questions {
    // The first question opens with the page's path and the line it is on. The second is on the
    // same line and repeats neither; the third is on a new line and shows that, but not the path.
    std::string first, second, third, again, save;
    explicit Questions(const ShownTexts& t) {
        const std::string choice = t("[y/n/a/s/q] ");
        const std::string between = "=>old<=" + t("  replace by  ") + "=>new<=\n";
        // a.htm holds three occurrences, two on its first line and one on its second.
        const auto place = [&](const char* inPage, const char* k, const char* n, const char* line) {
            return t.plural("%1: occurrence %2 of %3 in this page, %4 of %5 on line %6", 3,
                            {"a.htm", inPage, "3", k, n, line}) +
                   "\n" + choice;
        };
        first = "\nPAGE\n" + t("line:") + "\n<a href=\"old\">old</a>\r\n\n" + between +
                place("1", "1", "2", "1");
        second = between + place("2", "2", "2", "1");
        // The context line shows OLD as the page has it, while the question between the arrows
        // shows the text searched for, in lower case.
        third = t("line:") + "\nOLD\n\n" + between + place("3", "1", "1", "2");
        again = t("Please answer y, n, a, s or q: ");
        // The count is fixed at 2, so a case that reaches the save question must have accepted
        // exactly two occurrences.
        save = t("Save all changes (%1)?", {"2"}) + "\na.htm " + t("[y/n] ");
    }
};

// There is no field for "no": the cases type n in both languages.
struct Language {
    friend void PrintTo(const Language& l, std::ostream* out) { *out << l.lang; }
    const char* lang; // LANG
    bool dutch;
    const char* yes; // the answers typed for yes
    const char* yesInFull;
};
const Language languages[] = {{"C", false, "y", "yes"}, {"nl_NL.UTF-8", true, "j", "ja"}};

// First to Third are the page's occurrences from top to bottom; Again follows an answer that was
// not understood and stands for the same occurrence.
enum class Step { First, Second, Third, Again, Save };
struct AskCase {
    friend void PrintTo(const AskCase& c, std::ostream* out) { *out << c.name; }
    const char* name;
    // question awaited, and the reply typed: 'y' and 'Y' stand for the language's yes, "n"
    // for no and "?" for an unclear answer; "yes" the yes in full, "en" English's yes
    std::vector<std::pair<Step, std::string>> answers;
    std::string page; // as it is afterwards
    // 0 when the page was saved, 1 when nothing was, whether the save was declined or no
    // occurrence was taken.
    int status;
};

// The text for First still holds the PAGE placeholder, which the test fills in once the site's
// path is known.
std::string awaited(const Questions& q, Step step) {
    switch (step) {
    case Step::First:
        return q.first;
    case Step::Second:
        return q.second;
    case Step::Third:
        return q.third;
    case Step::Again:
        return q.again;
    case Step::Save:
        return q.save;
    }
    return {};
}

std::string typed(const Language& language, const std::string& reply) {
    if (reply == "y")
        return std::string(language.yes).append("\n");
    // Gives Y in English and J in Dutch, so capitals are tried in each language.
    if (reply == "Y")
        return std::string(1, static_cast<char>(std::toupper(*language.yes))).append("\n");
    if (reply == "yes")
        return std::string(language.yesInFull).append("\n");
    if (reply == "en")
        return "y\n"; // English's answers count in every language
    if (reply == "?")
        return "maybe\n";
    // "n" and "N" are typed as they stand.
    return reply + "\n";
}

// Each case starts from the same page with three occurrences: the href, the link's text and OLD.
// In the first case Dutch types j, n, ja and J: the href and OLD become new, the link's text
// stays, and the \r\n is kept.
const AskCase askCases[] = {
    {"some_taken_and_saved",
     {{Step::First, "y"}, {Step::Second, "n"}, {Step::Third, "yes"}, {Step::Save, "Y"}},
     "<a href=\"new\">old</a>\r\nnew\n",
     0},
    {"save_declined",
     {{Step::First, "y"}, {Step::Second, "y"}, {Step::Third, "n"}, {Step::Save, "N"}},
     "<a href=\"old\">old</a>\r\nOLD\n",
     1},
    {"an_unclear_answer_is_asked_again",
     {{Step::First, "?"},
      {Step::Again, "y"},
      {Step::Second, "N"},
      {Step::Third, "y"},
      {Step::Save, "en"}},
     "<a href=\"new\">old</a>\r\nnew\n",
     0},
    {"none_taken_asks_no_save",
     {{Step::First, "n"}, {Step::Second, "n"}, {Step::Third, "n"}},
     "<a href=\"old\">old</a>\r\nOLD\n",
     1},
};

// The questions come on the terminal, one per occurrence, then one before saving, in English
// for LANG=C and in Dutch for LANG=nl_NL.UTF-8; the answers are the language's own.
class cli_ask : public ::testing::TestWithParam<std::tuple<Language, AskCase>> {};

TEST_P(cli_ask, decide_each_replacement_and_the_save) {
    const auto& [language, c] = GetParam();
    const ShownTexts t(language.dutch);
    const Questions questions(t);
    CliSite s;
    plant(s.site, {{"a.htm", "<a href=\"old\">old</a>\r\nOLD\n"}});
    Session session = s.session();
    session.environment.emplace_back("LANG", language.lang);
    session.terminal = true;
    for (const auto& [step, reply] : c.answers)
        session.answers.emplace_back(awaited(questions, step), typed(language, reply));
    // Each case has to begin with Step::First, the one text with PAGE in it; otherwise find gives
    // npos and replace throws. The reference is taken after the loop because adding answers may
    // move the vector's elements.
    std::string& named = session.answers.front().first;
    named.replace(named.find("PAGE"), 4, (s.site / "a.htm").string());

    const Outcome run = runCli({"--ask", "-i", "old", "new", s.site.string()}, session);

    EXPECT_EQ(run.status, c.status) << run.err << run.terminal;
    EXPECT_EQ(readFile(s.site / "a.htm"), c.page);
    const std::string save = t("Save all changes (%1)?", {"2"});
    const std::size_t saveAsked = run.terminal.find(save);
    // Holds too when the question never came, as when no occurrence was taken.
    EXPECT_TRUE(saveAsked == std::string::npos ||
                run.terminal.find(save, saveAsked + 1) == std::string::npos)
        << "one save question at most";
}

INSTANTIATE_TEST_SUITE_P(answers, cli_ask,
                         ::testing::Combine(::testing::ValuesIn(languages),
                                            ::testing::ValuesIn(askCases)),
                         [](const auto& info) {
                             // Yields names such as dutch_save_declined; GoogleTest needs them
                             // unique and made of letters, digits and underscores.
                             return std::string(std::get<0>(info.param).dutch ? "dutch_"
                                                                              : "english_") +
                                    std::get<1>(info.param).name;
                         });

TEST(cli_ask_diff, shows_only_the_pages_that_are_saved) {
    CliSite s;
    plant(s.site, {{"a.htm", "old\n"}, {"b.htm", "old\n"}});
    Session session = s.session();
    session.terminal = true;
    // The two occurrence questions are awaited by the same short text, so their order alone tells
    // the pages apart; the save questions name the page.
    session.answers = {{"[y/n/a/s/q] ", "y\n"},
                       {"changes (1)?\na.htm [y/n] ", "n\n"},
                       {"[y/n/a/s/q] ", "y\n"},
                       {"changes (1)?\nb.htm [y/n] ", "y\n"}};

    const Outcome run = runCli({"-q", "--ask", "--diff", "old", "new", s.site.string()}, session);

    EXPECT_EQ(run.status, 0) << run.err << run.terminal;
    EXPECT_EQ(contents(s.site), (Tree{{"a.htm", "old\n"}, {"b.htm", "new\n"}}));
    // Compares the whole of standard output: with -q there is no summary line, and the declined
    // a.htm must leave no trace in the diff.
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
    // The group captures a and then b, so $1 gives new/a.html and new/b.html. The first is
    // refused, which is why the save question counts 1 and not 2.
    session.answers = {{"=>old/a.htm<=  replace by  =>new/a.html<=\n"
                        "a.htm: occurrence 1 of 2 in this page, 1 of 2 on line 1\n[y/n/a/s/q] ",
                        "n\n"},
                       {"=>old/b.htm<=  replace by  =>new/b.html<=\n"
                        "a.htm: occurrence 2 of 2 in this page, 2 of 2 on line 1\n[y/n/a/s/q] ",
                        "y\n"},
                       {"Save all changes (1)?\na.htm [y/n] ", "y\n"}};

    const Outcome run =
        runCli({"--ask", "-E", "old/([a-z])\\.htm", "new/$1.html", s.site.string()}, session);

    EXPECT_EQ(run.status, 0) << run.err << run.terminal;
    EXPECT_EQ(readFile(s.site / "a.htm"), "see old/a.htm and new/b.html\n");
}

} // namespace
} // namespace wendrix::testing
