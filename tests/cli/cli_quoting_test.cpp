/*
 * Plants pages whose names or texts hold control characters, runs the command line on them and
 * compares what it prints with the quoted spelling expected. Expected paths come from quotedIn,
 * and terminalSafe then checks that no raw control byte got through. Result lines are tested once
 * per locale, and there bash also reads the quoted names back. The other tests cover error
 * messages, the questions of --ask, and what --list-runs and --undo print.
 */
#include "CliFixtures.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

// Names another user may give pages in a shared tree: one retitles the terminal, one makes a
// result line of its own.
const std::string retitling = "\x1b]0;owned\a.htm";
// A carriage return sends the cursor back to the start of the line, so the forged text would print
// over the real path.
const std::string forging = "x\rfake: 0 replacements\n.htm";

// A path in directory (which needs no quotes) to a name quoted as it is printed.
std::string quotedIn(const std::string& directory, const std::string& quotedName) {
    // The directory goes inside the quotes the name opens with: /s and 'tab'$'\t''here.htm' give
    // '/s/tab'$'\t''here.htm'. A name printed bare must therefore not begin with a quote.
    return quotedName.starts_with('\'') ? "'" + directory + "/" + quotedName.substr(1)
                                        : directory + "/" + quotedName;
}

// No byte a terminal acts on, line ends apart.
bool terminalSafe(const std::string& text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, the bytes of an é would be negative and pass for control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, as UTF-8 names need them; the nel and rlo cases rest on the
        // exact comparison of lines instead.
        return c != '\n' && (byte < 0x20 || byte == 0x7f);
    });
}

struct QuotingCase {
    const char* name;
    // GoogleTest finds this by argument-dependent lookup and names the case by it in its messages.
    friend void PrintTo(const QuotingCase& c, std::ostream* out) { *out << c.name; }
    std::string locale;
    std::vector<std::pair<std::string, std::string>> pages; // name, as printed
};

// As GNU ls --quoting-style=shell-escape prints them; names without control characters as
// they are.
const std::vector<QuotingCase> quotingCases{
    {"utf8_locale",
     "C.UTF-8",
     {{retitling, "''$'\\033'']0;owned'$'\\a''.htm'"},
      {forging, "'x'$'\\r''fake: 0 replacements'$'\\n''.htm'"},
      {"tab\there.htm", "'tab'$'\\t''here.htm'"},
      {"it's\x01.htm", "'it'\\''s'$'\\001''.htm'"},
      {"del\x7f.htm", "'del'$'\\177''.htm'"},
      {"bad\xff.htm", "'bad'$'\\377''.htm'"},
      {"nel\xc2\x85.htm", "'nel'$'\\302\\205''.htm'"},
      {"rlo\xe2\x80\xae.htm", "'rlo'$'\\342\\200\\256''.htm'"},
      {"caf\xc3\xa9.htm", "caf\xc3\xa9.htm"},
      {"a b 'c' $d.htm", "a b 'c' $d.htm"}}},
    {"c_locale",
     "C",
     {{retitling, "''$'\\033'']0;owned'$'\\a''.htm'"},
      {"caf\xc3\xa9.htm", "'caf'$'\\303\\251''.htm'"},
      {"a b.htm", "a b.htm"}}},
};

class cli_quoting : public ::testing::TestWithParam<QuotingCase> {};

TEST_P(cli_quoting, result_lines_name_pages_quoted_as_a_shell_reads_them_back) {
    const QuotingCase& c = GetParam();
    CliSite s;
    std::vector<std::string> expected;
    for (const auto& [name, printed] : c.pages) {
        writeFile(s.site / name, "old\n");
        expected.push_back(quotedIn(s.site.string(), printed) + ": 1 replacement");
    }
    Session session = s.session();
    // LC_ALL overrides the other locale variables, so the case decides whether the bytes of é
    // count as printable.
    session.environment.emplace_back("LC_ALL", c.locale);

    const Outcome run = runCli({"-n", "old", "new", s.site.string()}, session);

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(terminalSafe(run.out)) << run.out;
    std::vector<std::string> lines = linesOf(run.out);
    // Calling pop_back on an empty vector is undefined, so a run that printed nothing must stop
    // here.
    ASSERT_FALSE(lines.empty());
    lines.pop_back(); // the summary
    // Both sides are sorted so that the order in which pages are reported does not matter.
    std::sort(lines.begin(), lines.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected);

    // Skipping comes last, so the comparisons above have run even where bash is absent.
    if (!fs::exists("/bin/bash"))
        GTEST_SKIP() << "no bash to read the quoted names back";
    for (const auto& [name, printed] : c.pages) {
        // A name printed bare is not meant for a shell, which would split a b 'c' $d.htm at its
        // spaces and expand $d.
        if (printed == name)
            continue;
        // With %s and no line end, printf gives back exactly the bytes bash read.
        const Outcome back = runProgram("/bin/bash", {"-c", "printf %s " + printed});
        EXPECT_EQ(back.out, name) << printed;
    }
}

INSTANTIATE_TEST_SUITE_P(locales, cli_quoting, ::testing::ValuesIn(quotingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(cli_quoting_errors, name_a_page_quoted_on_one_line) {
    CliSite s;
    plant(s.temp.path(), {{"outside.htm", "old\n"}});
    const std::string name = "x\rwendrix-cli: fake\n.htm";
    fs::create_symlink(s.temp / "outside.htm", s.site / name);

    const Outcome run = runCli({"old", "new", s.site.string()}, s.session());

    EXPECT_EQ(run.status, 2);
    // Comparing the whole of err shows that the name's line end started no second message.
    EXPECT_EQ(run.err, "wendrix-cli: " +
                           quotedIn(s.site.string(), "'x'$'\\r''wendrix-cli: fake'$'\\n''.htm'") +
                           ": the link leads outside the directory where the run started, so it "
                           "was left alone\n");

    const std::string missing = (s.site / ("gone" + retitling)).string();
    const Outcome nowhere = runCli({"old", "new", missing}, s.session());
    EXPECT_EQ(nowhere.status, 2);
    EXPECT_TRUE(terminalSafe(nowhere.err)) << nowhere.err;
    EXPECT_NE(nowhere.err.find(quotedIn(s.site.string(), "'gone'$'\\033'']0;owned'$'\\a''.htm'")),
              std::string::npos)
        << nowhere.err;
}

TEST(cli_quoting_ask, shows_the_page_and_its_text_quoted) {
    CliSite s;
    plant(s.site, {{retitling, "a\x1b[2J old\r\nold\n"}});
    Session session = s.session();
    session.terminal = true;
    const std::string name = "''$'\\033'']0;owned'$'\\a''.htm'";
    const std::string page = quotedIn(s.site.string(), name);
    // Only the first question for the page gives its full path. Answering y then n leaves one
    // replacement to confirm, hence the (1).
    session.answers = {
        {"\n" + page + "\nline:\n'a'$'\\033''[2J old'\r\n\n=>old<=  replace by  =>new<=\n" + name +
             ": occurrence 1 of 2 in this page, 1 of 1 on line 1\n[y/n/a/s/q] ",
         "y\n"},
        {"line:\nold\n\n=>old<=  replace by  =>new<=\n" + name +
             ": occurrence 2 of 2 in this page, 1 of 1 on line 2\n[y/n/a/s/q] ",
         "n\n"},
        {"changes (1)?\n" + name + " [y/n] ", "y\n"}};

    const Outcome run = runCli({"-q", "--ask", "old", "new", s.site.string()}, session);

    EXPECT_EQ(run.status, 0) << run.err << run.terminal;
    EXPECT_EQ(readFile(s.site / retitling), "a\x1b[2J new\r\nold\n");
    std::string shown = run.terminal;
    // Only the carriage return of each pair is erased; one in the middle of a line stays and fails
    // the check below.
    for (std::size_t crLf; (crLf = shown.find("\r\n")) != std::string::npos;)
        shown.erase(crLf, 1); // the page's own line end
    EXPECT_TRUE(terminalSafe(shown)) << run.terminal;
}

TEST(cli_quoting_journal, lists_and_undoes_with_names_quoted) {
    CliSite s;
    const fs::path start = s.site / "run\x1b]0;x\a";
    plant(start, {{forging, "old\n"}});
    ASSERT_EQ(runCli({"-q", "old", "new", start.string()}, s.session()).status, 0);
    // The later edit gives --undo a page to name in its error output.
    writeFile(start / forging, "edited later\n");

    const Outcome listed = runCli({"--list-runs"}, s.session());
    const Outcome undone = runCli({"--undo"}, s.session());

    EXPECT_TRUE(terminalSafe(listed.out)) << listed.out;
    EXPECT_NE(listed.out.find(quotedIn(s.site.string(), "'run'$'\\033'']0;x'$'\\a'") +
                              "  \"old\" -> \"new\""),
              std::string::npos)
        << listed.out;
    EXPECT_TRUE(terminalSafe(undone.err)) << undone.err;
    // Spelled out by hand because quotedIn takes only a directory that needs no quotes; the line
    // ends around it require the path to fill a line alone.
    EXPECT_NE(
        undone.err.find("\n'" + s.site.string() +
                        "/run'$'\\033'']0;x'$'\\a''/x'$'\\r''fake: 0 replacements'$'\\n''.htm'\n"),
        std::string::npos)
        << undone.err;
}

} // namespace
} // namespace wendrix::testing
