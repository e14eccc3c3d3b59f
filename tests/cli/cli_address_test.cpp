// A site move in address mode from the terminal: every written form of the old address in
// pages of three encodings is rewritten in its own form and nothing else is, byte for byte;
// the dry run's diff, the plan, the question and undo see the occurrences as written.
#include "CliFixtures.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace wendrix::testing {
namespace {

using Json = nlohmann::json;

// The two addresses differ in scheme, host and path, so a rewrite that carries over just part of
// the new address shows up in the expected pages.
const std::string oldAddress = "http://old.example/blog/";
const std::string newAddress = "https://new.example/news/";

// A page's lines before and after, in UTF-8; the pages below hold them in their encodings.
const std::string before =
    "<a href=\"http://old.example/blog/x.htm?a=1#t\">Bücher</a> <img "
    "src=\"//old.example/blog/a.png\">\n"
    "<script>var u = \"http:\\/\\/old.example\\/blog\\/post\";</script>\n"
    "<a href=\"https://share.example/?url=http%3A%2F%2Fold.example%2Fblog%2F\">s</a>\n"
    "info@old.example http://bold.example/blog/ http://old.example/blogger/\r\n"
    "https://web.archive.org/web/2019/http://old.example/blog/\n";
// Four occurrences change: the plain link, the one without a scheme, the one with escaped slashes
// and the percent-encoded one. Each keeps its own form, so //old.example/blog/ becomes
// //new.example/news/ and gains no https. The last two lines stay as they were: a mail address, a
// longer host name, /blogger/ where /blog/ is sought, and an address inside the path of another.
const std::string after =
    "<a href=\"https://new.example/news/x.htm?a=1#t\">Bücher</a> <img "
    "src=\"//new.example/news/a.png\">\n"
    "<script>var u = \"https:\\/\\/new.example\\/news\\/post\";</script>\n"
    "<a href=\"https://share.example/?url=https%3A%2F%2Fnew.example%2Fnews%2F\">s</a>\n"
    "info@old.example http://bold.example/blog/ http://old.example/blogger/\r\n"
    "https://web.archive.org/web/2019/http://old.example/blog/\n";

// The same lines as windows-1252 and Shift_JIS pages declare them; "ソ" ends in 0x5C.
std::string inLatin1(const std::string& lines) {
    std::string page = "<meta charset=\"windows-1252\">\n" + lines;
    // Two bytes in UTF-8 become one, which is never valid in UTF-8. The lines passed in must hold
    // this letter: without it find gives npos and replace throws.
    page.replace(page.find("\xC3\xBC"), 2, "\xFC"); // ü
    return page;
}
std::string inShiftJis(const std::string& lines) {
    std::string page = "<meta charset=\"shift_jis\">\n" + lines;
    // The whole word, seven bytes in UTF-8, gives way to one character of two bytes, the second of
    // which equals an ASCII backslash, the byte that also starts each escaped slash in the script
    // line. The literal is split after \xBC because the c that follows is a hexadecimal digit and
    // would be read as part of the escape.
    page.replace(page.find("B\xC3\xBC"
                           "cher"),
                 7, "\x83\x5C");
    return page;
}

// Both trees go through the same two helpers, so the pages before and after differ in nothing but
// the addresses.
const Tree moved{{"utf8.htm", before},
                 {"sub/latin1.htm", inLatin1(before)},
                 {"sub/sjis.htm", inShiftJis(before)}};
const Tree expected{
    {"utf8.htm", after}, {"sub/latin1.htm", inLatin1(after)}, {"sub/sjis.htm", inShiftJis(after)}};

class cli_address : public ::testing::Test {
protected:
    void SetUp() override { plant(s.site, moved); }
    // Serves the runs that match addresses; --undo and --apply go to runCli directly, with no
    // option of matching.
    Outcome cli(std::vector<std::string> args) {
        args.insert(args.begin(), "--address");
        return runCli(args, s.session());
    }
    CliSite s;
};

TEST_F(cli_address, a_run_rewrites_every_form_and_undo_puts_every_byte_back) {
    const Outcome run = cli({"-r", oldAddress, newAddress, s.site.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(contents(s.site), expected);
    // Four occurrences in each of the three pages make 12.
    EXPECT_NE(run.out.find("12 replacements in 3 pages"), std::string::npos) << run.out;

    const Outcome undo = runCli({"--undo"}, s.session());
    EXPECT_EQ(undo.status, 0) << undo.err;
    EXPECT_EQ(contents(s.site), moved);
}

TEST_F(cli_address, the_dry_run_diff_shows_each_line_as_the_run_writes_it) {
    const Outcome dry =
        cli({"-n", "--diff", "--color", "never", oldAddress, newAddress, s.site.string()});
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(contents(s.site), moved);
    for (const std::string& line : linesOf(after)) {
        // The first three lines of after pass this test. They are in UTF-8, so the one with Bücher
        // has to come from utf8.htm.
        if (line.find("new.example") != std::string::npos) {
            EXPECT_NE(dry.out.find("+" + line + "\n"), std::string::npos) << line;
        }
    }
    // A line without an occurrence must not appear as an added one.
    EXPECT_EQ(dry.out.find("+info@"), std::string::npos) << dry.out;
}

// A plan lists each occurrence as the page writes it; applying part of it rewrites just that.
TEST_F(cli_address, a_plan_names_the_occurrences_as_written_and_applies_those_kept) {
    const std::string plan = (s.temp / "plan.jsonl").string();
    const Outcome written =
        cli({"-n", "--plan", plan, oldAddress, newAddress, (s.site / "utf8.htm").string()});
    ASSERT_EQ(written.status, 0) << written.err;
    std::vector<std::string> lines = linesOf(readFile(plan));
    // One opening line and one for each of the page's four occurrences. The assertion also guards
    // the indexing below.
    ASSERT_EQ(lines.size(), 5u);
    std::vector<std::string> olds;
    for (std::size_t i = 1; i < lines.size(); ++i)
        olds.push_back(Json::parse(lines[i])["old"]);
    EXPECT_EQ(olds, (std::vector<std::string>{"http://old.example/blog/", "//old.example/blog/",
                                              "http:\\/\\/old.example\\/blog\\/",
                                              "http%3A%2F%2Fold.example%2Fblog%2F"}));
    // Keeps the opening line and the third occurrence, the one in the script, and drops the other
    // three.
    writeFile(plan, lines[0] + "\n" + lines[3] + "\n");
    const Outcome applied = runCli({"--apply", plan}, s.session());
    EXPECT_EQ(applied.status, 0) << applied.err;
    const std::string json = "http:\\/\\/old.example\\/blog\\/";
    std::string once = before;
    once.replace(once.find(json), json.size(), "https:\\/\\/new.example\\/news\\/");
    EXPECT_EQ(readFile(s.site / "utf8.htm"), once);
}

TEST(cli_address_ask, the_question_shows_the_occurrence_as_written_and_what_it_becomes) {
    CliSite s;
    plant(s.site, {{"a.htm", "x http%3A%2F%2Fold.example%2Fblog%2Fa y\n"}});
    Session session = s.session();
    session.terminal = true;
    // The match ends at the last %2F; the "a" after it belongs to the page and is kept behind the
    // new address.
    session.answers = {{"=>http%3A%2F%2Fold.example%2Fblog%2F<=  replace by  "
                        "=>https%3A%2F%2Fnew.example%2Fnews%2F<=",
                        "y\n"},
                       {"Save all changes (1)?", "y\n"}};
    const Outcome run =
        runCli({"--address", "--ask", oldAddress, newAddress, s.site.string()}, session);
    EXPECT_EQ(run.status, 0) << run.err << run.terminal;
    EXPECT_EQ(readFile(s.site / "a.htm"), "x https%3A%2F%2Fnew.example%2Fnews%2Fa y\n");
}

TEST(cli_address_refusal, a_text_that_is_no_address_touches_nothing) {
    CliSite s;
    plant(s.site, {{"a.htm", "/blog/ old.example\n"}});
    // The old text fails in the first pair, the new one in the second. The page does contain
    // /blog/, so a run that took the first pair as plain text would change it. The first vector
    // spells out its type because the loop deduces the list's element type from it.
    for (const std::vector<std::string>& texts :
         {std::vector<std::string>{"/blog/", newAddress}, {oldAddress, "ftp://new.example/"}}) {
        const Outcome run = runCli({"--address", texts[0], texts[1], s.site.string()}, s.session());
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find("no web address"), std::string::npos) << run.err;
        EXPECT_EQ(readFile(s.site / "a.htm"), "/blog/ old.example\n");
    }
}

} // namespace
} // namespace wendrix::testing
