// Patterns, whole words and pairs from the terminal: the same run, refusals and journal as
// the engine gives the window.

#include "CliFixtures.h"
#include "support/Catalogue.h"

#include <gtest/gtest.h>
#include <regex>

namespace wendrix::testing {
namespace {

// Each test gets a fresh fixture, and so its own site and journal, while the calls within one test
// share them: that is how --list-runs and --undo see the run made before. The overload with a
// Session is for tests that set an input or a language of their own.
class cli_patterns : public ::testing::Test {
protected:
    Outcome cli(const std::vector<std::string>& args, const Session& session) {
        return runCli(args, session);
    }
    Outcome cli(const std::vector<std::string>& args) { return runCli(args, s.session()); }
    std::string site() const { return s.site.string(); }
    CliSite s;
};

TEST_F(cli_patterns, a_site_move_by_pattern_is_listed_and_undone) {
    // One page ends in CRLF and the other has no line end at all, so the exact comparison below
    // also shows that line ends are kept.
    const Tree before{{"a.htm", "<a href=\"http://www.old.example.com/about.htm\">\r\n"},
                      {"b.htm", "<a href=\"https://old.example.com/news.htm\">"}};
    plant(s.site, before);
    const Outcome run = cli({"-E", "https?://(www\\.)?old\\.example\\.com/([a-z]+)\\.htm",
                             "https://new.example.org/$2.html", site()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(contents(s.site),
              (Tree{{"a.htm", "<a href=\"https://new.example.org/about.html\">\r\n"},
                    {"b.htm", "<a href=\"https://new.example.org/news.html\">"}}));

    const Outcome listed = cli({"--list-runs"});
    // A search, not a full match, because the run's number, time and directory come earlier on the
    // line. The "?" and "$" are escaped as they are special in a regex but stand literally in the
    // listed texts.
    EXPECT_TRUE(std::regex_search(listed.out, std::regex("  \"https\\?://.*\" -> "
                                                         "\"https://new.example.org/\\$2.html\" "
                                                         "\\(regex\\)  2 pages, 2 replacements\n")))
        << listed.out;
    EXPECT_EQ(cli({"--undo"}).status, 0);
    EXPECT_EQ(contents(s.site), before);
}

// An address run and a run in links only say so in the list of runs, in the terminal's
// language; an address's case is its own, so it is not listed as either case.
TEST_F(cli_patterns, how_a_run_matched_is_listed_in_english_and_dutch) {
    const struct {
        std::vector<std::string> options;
        std::vector<const char*> listed;
    } cases[] = {
        {{"--address"}, {"address"}},
        {{"--links-only"}, {"links only"}},
        {{"--address", "--links-only", "--in-scripts"}, {"address", "links only", "in scripts"}},
    };
    for (const auto& c : cases) {
        // Planted anew for each case, since the run before has already replaced the address and
        // the next would find nothing.
        plant(s.site, {{"a.htm", "<a href=\"http://old.example/blog/\">\n"}});
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"http://old.example/blog/", "https://new.example/news/", site()});
        const Outcome run = cli(args);
        EXPECT_EQ(run.status, 0) << run.err;
        for (const bool dutch : {false, true}) {
            // The expected words come from the catalogue in the same language that LANG asks of
            // the program, joined by ", " in the order of the case's list.
            const ShownTexts t(dutch);
            std::string how;
            for (const char* word : c.listed)
                how.append(how.empty() ? "" : ", ").append(t(word));
            Session session = s.session();
            session.environment.emplace_back("LANG", dutch ? "nl_NL.UTF-8" : "C");
            const std::string listed = cli({"--list-runs"}, session).out;
            // The journal still holds the earlier cases' runs, so the closing parenthesis matters:
            // "(address)" cannot be met by "(address, links only, in scripts)", and a word too
            // many, such as one for either case, fails.
            EXPECT_NE(listed.find("  \"http://old.example/blog/\" -> "
                                  "\"https://new.example/news/\" (" +
                                  how + ")  "),
                      std::string::npos)
                << listed;
        }
    }
}

TEST_F(cli_patterns, whole_words_leave_words_that_hold_the_text) {
    // "Cat" becomes "dog" in lower case, as the replacement is put in as written; "cat_" stays
    // because the underscore counts as part of the word.
    plant(s.site, {{"a.htm", "cat concatenate Cat cat_\n"}});
    EXPECT_EQ(cli({"-w", "-i", "cat", "dog", site()}).status, 0);
    EXPECT_EQ(readFile(s.site / "a.htm"), "dog concatenate dog cat_\n");
}

TEST_F(cli_patterns, pairs_from_a_file_take_every_argument_as_a_directory) {
    const std::string other = (s.temp / "other").string();
    plant(s.site, {{"a.htm", "a b ab\n"}});
    plant(other, {{"c.htm", "b\n"}});
    // The pairs swap in one pass: "a b ab" becomes "b a ba". Applied one after the other, a to b
    // and then b to a, they would leave "a a aa". The "#" line is a comment and is not counted as
    // a pair.
    writeFile(s.temp / "swap.tsv", "# swap\na\tb\nb\ta\n");
    const Outcome run = cli({"-f", (s.temp / "swap.tsv").string(), site(), other});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(s.site / "a.htm"), "b a ba\n");
    EXPECT_EQ(readFile(s.temp / "other" / "c.htm"), "a\n");
    // Both directories belong to one run: four replacements in a.htm and one in c.htm make the
    // five.
    EXPECT_NE(cli({"--list-runs"})
                  .out.find("  2 pairs from " + (s.temp / "swap.tsv").string() +
                            "  2 pages, 5 replacements\n"),
              std::string::npos);
}

TEST_F(cli_patterns, pairs_from_standard_input) {
    plant(s.site, {{"a.htm", "old\n"}});
    // The search text is in capitals, so the page's "old" is found only through -i.
    writeFile(s.temp / "pairs", "OLD\tnew\n");
    Session session = s.session();
    session.input = (s.temp / "pairs").string();
    const Outcome run = cli({"-w", "-i", "-f", "-", site()}, session);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(s.site / "a.htm"), "new\n");
    EXPECT_NE(
        cli({"--list-runs"}).out.find("1 pair from standard input (whole words, either case)"),
        std::string::npos);
}

// A refusal names the pairs file as it was given, digits and all: the terminal once took a
// name's leading number for an error number and left it out.
TEST_F(cli_patterns, a_refusal_names_the_pairs_file_as_given) {
    plant(s.site, {{"a.htm", "abc\n"}});
    writeFile(s.temp / "12 pairs.tsv", "a(\tb\n");
    // The working directory belongs to the whole test process, so it is put back straight after
    // the run, before the checks and any later test.
    const std::filesystem::path back = std::filesystem::current_path();
    std::filesystem::current_path(s.temp.path()); // the name is given relative to it
    const Outcome run = cli({"-E", "-f", "12 pairs.tsv", site()});
    std::filesystem::current_path(back);
    EXPECT_EQ(run.status, 2);
    // The position counts within the search text from 1: "a(" has two characters, so the missing
    // parenthesis is told at character 3, just past its end.
    EXPECT_EQ(run.err, "wendrix-cli: 12 pairs.tsv, line 1: the search pattern is not valid at "
                       "character 3: missing closing parenthesis. Nothing was changed.\n");
}

// BAD stands for the path of the pairs file, which is known only once the test has its temporary
// directory. PrintTo lets a failure show the case's name instead of the bytes of the struct.
struct RefusedCase {
    const char* name;
    friend void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }
    std::vector<std::string> args; // before the site
    std::string err;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one from cli_patterns.
class cli_pattern_refused : public cli_patterns,
                            public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(cli_pattern_refused, is_a_usage_error_that_touches_nothing) {
    const Tree before{{"a.htm", "abc\n"}};
    plant(s.site, before);
    // The first line is a valid pair, so the case that reads this file shows that one bad line
    // refuses the whole of it.
    writeFile(s.temp / "bad.tsv", "a\tb\nno tab\n");
    std::vector<std::string> args = GetParam().args;
    // Only an argument that is BAD as a whole is replaced, whereas in the message it is found
    // inside the text, at its first occurrence.
    for (std::string& arg : args)
        if (arg == "BAD")
            arg = (s.temp / "bad.tsv").string();
    args.push_back(site());
    const Outcome run = cli(args);
    EXPECT_EQ(run.status, 2);
    std::string expected = GetParam().err;
    if (const std::size_t at = expected.find("BAD"); at != std::string::npos)
        expected.replace(at, 3, (s.temp / "bad.tsv").string());
    EXPECT_EQ(run.err, expected);
    EXPECT_EQ(contents(s.site), before);
    EXPECT_FALSE(std::filesystem::exists(s.state)) << "nothing journalled";
}

// Positions count from 1. In "n\xc3w" the byte C3 opens a two-byte character that "w" cannot
// complete, so byte 2 is named. A letter from a to f right after such an escape would be read as
// part of it. Each name becomes part of a test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    cases, cli_pattern_refused,
    ::testing::Values(
        RefusedCase{"bad_pattern",
                    {"-E", "a[", "x"},
                    "wendrix-cli: The search pattern is not valid at character 3: missing "
                    "terminating ] for character class. Nothing was changed.\n"},
        RefusedCase{"bad_group",
                    {"-E", "(a)", "$2"},
                    "wendrix-cli: The replacement refers at character 1 to group 2, which the "
                    "search pattern does not have. Nothing was changed.\n"},
        RefusedCase{"bad_pairs_line",
                    {"-f", "BAD"},
                    "wendrix-cli: BAD, line 2: there is no tab between the search text and its "
                    "replacement. Nothing was changed.\n"},
        RefusedCase{"search_text_not_utf8",
                    {"X\xffY", "new"},
                    "wendrix-cli: The search text is not valid UTF-8 at byte 2. Nothing was "
                    "changed.\n"},
        RefusedCase{"replacement_not_utf8",
                    {"abc", "n\xc3w"},
                    "wendrix-cli: The replacement is not valid UTF-8 at byte 2. Nothing was "
                    "changed.\n"},
        RefusedCase{"missing_pairs_file",
                    {"-f", "/nonexistent/pairs.tsv"},
                    "wendrix-cli: cannot read the pairs from /nonexistent/pairs.tsv: File not "
                    "found\n"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wendrix::testing
