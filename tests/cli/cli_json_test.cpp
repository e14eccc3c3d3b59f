// --json prints a run as JSON objects, one a line, which a script parses: each page with its
// counts in page order, each error with its page, the summary; what --undo put back, and the
// runs --list-runs lists.
#include "CliFixtures.h"
#include "MatchingCases.h"

#include <ctime>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const Tree jsonTree{
    {"a.htm", "old old\n"},
    {"b.htm", "none\n"},
    {"c.htm", "x old\n"},
    {"sub/d.htm", "old\n"},
};

// GoogleTest makes a new fixture for each test, so every test starts with its own freshly planted
// site. The calls within one test share s, which is how --undo and --list-runs find the runs made
// before them.
class cli_json : public ::testing::Test {
protected:
    void SetUp() override { plant(s.site, jsonTree); }
    // Standard output, every line of it parsed (a line that is not JSON fails the test).
    std::vector<Json> objects(const Outcome& outcome) {
        // A line that does not parse is reported and left out, so the vector may be shorter than
        // the output. Tests therefore assert the size before they index into it.
        std::vector<Json> parsed;
        for (const std::string& line : linesOf(outcome.out)) {
            EXPECT_NO_THROW(parsed.push_back(Json::parse(line))) << line;
        }
        return parsed;
    }
    Outcome cli(const std::vector<std::string>& args) { return runCli(args, s.session()); }
    std::string page(const std::string& name) const { return (s.site / name).string(); }
    CliSite s;
};

// run: its number in the journal, null where it kept none.
Json summary(int replacements, int pages, int directories, int errors, bool dryRun, int status,
             const Json& run = nullptr) {
    // Tests compare this object whole, so a field that is added, lost or renamed in the summary
    // fails them. The values written out here are those of a plain literal run; a test that uses
    // other options has to look at single fields instead.
    return {{"type", "summary"},
            {"mode", "literal"},
            {"links_only", false},
            {"in_scripts", false},
            {"replacements", replacements},
            {"pages_changed", pages},
            {"directories", directories},
            {"errors", errors},
            {"dry_run", dryRun},
            {"interrupted", false},
            {"exit_status", status},
            {"run", run},
            {"backup_suffix", nullptr}};
}

// The test's own reading of base64, padding and all.
std::string fromBase64(const std::string& text) {
    const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    unsigned bits = 0;
    int held = 0;
    for (const char c : text) {
        if (c == '=')
            break;
        // A digit's place in the string is its value, six bits of it. For "b2xk" the first two
        // digits are 27 and 54, which make 0x6F6 with 12 bits held; the upper eight are 0x6F, the
        // "o" of "old", and four bits wait for the next digit.
        bits = bits << 6 | static_cast<unsigned>(digits.find(c));
        held += 6;
        if (held >= 8) {
            held -= 8;
            // Bits already given out stay in the upper part of bits, so the mask is needed to cut
            // them off. At most 12 bits are held at once, and older ones may fall off the top of
            // the unsigned value without harm.
            bytes.push_back(static_cast<char>(bits >> held & 0xFF));
        }
    }
    return bytes;
}

// "changed" is true in a dry run as well, where it tells what a real run would do to the page.
Json pageObject(const std::string& path, int replacements) {
    return {{"type", "page"}, {"path", path}, {"replacements", replacements}, {"changed", true}};
}

TEST_F(cli_json, a_dry_run_lists_its_pages_in_order_and_sums_up) {
    const Outcome dry = cli({"--json", "-n", "-j", "4", "-d", "1", "old", "new", s.site.string()});

    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.err, "");
    // b.htm has no object, because a page without a match is not listed. The order must be that of
    // the pages even with -j 4. The summary counts the site and sub as 2 directories, and its run
    // is null since a dry run keeps nothing in the journal.
    EXPECT_EQ(objects(dry),
              (std::vector<Json>{pageObject(page("a.htm"), 2), pageObject(page("c.htm"), 1),
                                 pageObject(page("sub/d.htm"), 1), summary(4, 3, 2, 0, true, 0)}));
    EXPECT_EQ(contents(s.site), jsonTree);
}

TEST_F(cli_json, a_run_tells_nothing_matched_in_its_summary) {
    const Outcome run = cli({"--json", "absent", "new", s.site.string()});
    EXPECT_EQ(run.status, 1);
    // The summary comes even when no page does, and it repeats the process's exit status 1. No
    // page was changed, so there is no journal number either.
    EXPECT_EQ(objects(run), (std::vector<Json>{summary(0, 0, 1, 0, false, 1)}));
}

// The summary names how the texts were taken, in the one field a script reads, and where
// their matches counted.
TEST_F(cli_json, the_summary_names_how_the_texts_were_taken_and_where_they_counted) {
    writeFile(s.site / "e.htm", movedLink);
    for (const MatchingCase& c : matchingCases) {
        // The dry run leaves the site as it was, so each case of the loop meets the same pages
        // whatever the cases before it matched.
        const Outcome run = cli(c.args({"--json", "-n"}, s.site.string()));
        EXPECT_EQ(run.status, 0) << c.options.back() << ": " << run.err;
        const std::vector<Json> told = objects(run);
        // back() on an empty vector is undefined, so a run that printed nothing has to end the
        // test here.
        ASSERT_FALSE(told.empty()) << c.options.back();
        EXPECT_EQ(told.back()["type"], "summary") << c.options.back();
        c.expectNamedIn(told.back());
    }
}

// A link out of the site fails in its page's work; a directory named like a page is met
// while the directory is listed, before any page.
TEST_F(cli_json, errors_come_with_their_page_and_message_among_the_pages) {
    TempDir outside;
    writeFile(outside / "x.htm", "old\n");
    // The name sorts between b.htm and c.htm, so the link's error must stand between the objects
    // of a.htm and c.htm.
    fs::create_symlink(outside / "x.htm", s.site / "b2.htm");
    fs::create_directory(s.site / "dir.htm");

    const Outcome run = cli({"--json", "old", "new", s.site.string()});

    EXPECT_EQ(run.status, 2);
    const std::vector<Json> told = objects(run);
    ASSERT_EQ(told.size(), 5u) << run.out;
    EXPECT_EQ(told[0]["type"], "error");
    // The path is null for an error met outside the work on a page; the message still names
    // dir.htm. The link's error below has both.
    EXPECT_TRUE(told[0]["path"].is_null());
    EXPECT_EQ(told[0]["message"], page("dir.htm") + ": not a regular file, so it was left alone");
    EXPECT_EQ(told[1], pageObject(page("a.htm"), 2));
    EXPECT_EQ(told[2],
              (Json{{"type", "error"},
                    {"path", page("b2.htm")},
                    {"message", page("b2.htm") + ": the link leads outside the directory where the "
                                                 "run started, so it was left alone"}}));
    EXPECT_EQ(told[3], pageObject(page("c.htm"), 1));
    // Errors do not stop the other pages: a.htm and c.htm give 2 + 1 replacements in 2 pages, and
    // the 2 errors turn the status into 2. The changes were made, so the run is kept as number 1.
    EXPECT_EQ(told[4], summary(3, 2, 1, 2, false, 2, 1));
    EXPECT_NE(run.err.find("the link leads outside"), std::string::npos) << "on standard error too";
    EXPECT_EQ(readFile(outside / "x.htm"), "old\n");
    EXPECT_EQ(readFile(s.site / "a.htm"), "new new\n");
}

// With --ask the questions are the terminal's own, whatever the output: the question before
// a replacement offers all five answers, and the end of the input stops the run there.
TEST_F(cli_json, asks_as_without_json_and_stops_at_the_end_of_input) {
    Session session = s.session();
    session.terminal = true;
    // Each entry pairs a question with the reply typed to it. "a" at the first of two occurrences
    // takes both, hence the 2 in the question about saving. "\x04" is Ctrl-D, which a terminal
    // takes as the end of input.
    session.answers = {
        {"a.htm: occurrence 1 of 2 in this page, 1 of 2 on line 1\n[y/n/a/s/q] ", "a\n"},
        {"Save all changes (2)?\na.htm [y/n] ", "y\n"},
        {"c.htm: occurrence 1 of 1 in this page, 1 of 1 on line 1\n[y/n/a/s/q] ", "\x04"}};

    const Outcome run = runCli({"--json", "--ask", "old", "new", s.site.string()}, session);

    EXPECT_EQ(readFile(s.site / "a.htm"), "new new\n") << run.err << run.terminal;
    EXPECT_EQ(readFile(s.site / "c.htm"), "x old\n") << "stopped in its question";
    EXPECT_EQ(readFile(s.site / "sub" / "d.htm"), "old\n");
    // The search starts one past the last question, so it cannot find that one again. The shorter
    // "[y/n" also matches the question about saving, which must not follow the end of input
    // either. Had nothing been asked, npos + 1 would wrap to 0 and the whole text be searched.
    const std::size_t last = run.terminal.rfind("[y/n/a/s/q] ");
    EXPECT_EQ(run.terminal.find("[y/n", last + 1), std::string::npos)
        << "nothing asked after the end of input:\n"
        << run.terminal;
    const std::vector<Json> told = objects(run);
    // c.htm was stopped in its question and has no object. The summary still comes, and counts
    // only the two replacements saved in a.htm.
    ASSERT_EQ(told.size(), 2u) << run.out;
    EXPECT_EQ(told[0], pageObject(page("a.htm"), 2));
    EXPECT_EQ(told[1]["type"], "summary");
    EXPECT_EQ(told[1]["replacements"], 2);
    EXPECT_EQ(told[1]["pages_changed"], 1);
}

TEST_F(cli_json, a_name_that_is_not_utf8_comes_with_its_bytes) {
    // The byte E9 followed by a dot is not valid UTF-8, and a JSON string cannot carry it as it
    // is.
    writeFile(s.site / "caf\xe9.htm", "old\n");
    const Outcome run = cli({"--json", "-n", "old", "new", s.site.string()});
    const std::vector<Json> told = objects(run);
    ASSERT_EQ(told.size(), 4u) << run.out;
    // The name sorts after c.htm, since "." comes before "a", and so it is the third object. EF BF
    // BD is U+FFFD, the replacement character, which stands for the bad byte; the true name is
    // found only in path_bytes.
    EXPECT_EQ(told[2]["path"], page("caf\xef\xbf\xbd.htm"));
    EXPECT_EQ(fromBase64(told[2].value("path_bytes", "")), page("caf\xe9.htm"));
    // c.htm is valid UTF-8, so its path alone is exact and the second field is left out.
    EXPECT_FALSE(told[1].contains("path_bytes"));
}

TEST_F(cli_json, is_refused_where_its_lines_would_mix_with_other_output) {
    Session piped = s.session();
    piped.input = (s.temp / "input.txt").string();
    writeFile(piped.input, "old\n");
    // With no PATH and a file as its input the program would act as a filter and write the text
    // itself to standard output, among the JSON lines.
    const Outcome filter = runCli({"--json", "old", "new"}, piped);
    EXPECT_EQ(filter.status, 2);
    ASSERT_EQ(objects(filter).size(), 1u) << "the refusal's object, and no filtered text";
    EXPECT_EQ(objects(filter)[0]["type"], "error");
    EXPECT_NE(filter.err.find("--json"), std::string::npos) << filter.err;
    const Outcome diff = cli({"--json", "--diff", "old", "new", s.site.string()});
    EXPECT_EQ(diff.status, 2);
    EXPECT_NE(diff.err.find("--json cannot be used with --diff"), std::string::npos) << diff.err;
    EXPECT_EQ(contents(s.site), jsonTree);
}

TEST_F(cli_json, undo_tells_what_it_put_back_in_one_object) {
    ASSERT_EQ(cli({"-d", "1", "old", "new", s.site.string()}).status, 0);
    // The edit comes after the run and before the undo, so c.htm no longer holds what the run
    // wrote. Of the 3 pages changed, undo puts back a.htm and sub/d.htm and reports c.htm without
    // touching it.
    writeFile(s.site / "c.htm", "edited\n");

    const Outcome undone = cli({"--json", "--undo"});

    EXPECT_EQ(undone.status, 0) << undone.err;
    EXPECT_TRUE(undone.err.starts_with("wendrix-cli: Undoing run 1, which changed 3 pages in " +
                                       s.site.string() + ".\n"))
        << "the run it takes is named on standard error: " << undone.err;
    const std::vector<Json> told = objects(undone);
    ASSERT_EQ(told.size(), 1u) << undone.out;
    EXPECT_EQ(told[0]["type"], "undo");
    EXPECT_EQ(told[0]["status"], "undone");
    EXPECT_EQ(told[0]["run"], 1);
    EXPECT_EQ(told[0]["put_back"], 2);
    // The extra braces make an array that holds one object; with one pair fewer it would be the
    // object alone.
    EXPECT_EQ(told[0]["changed_since"], (Json{{{"path", page("c.htm")}}}));
    EXPECT_EQ(told[0]["errors"], Json::array());
    EXPECT_EQ(told[0]["exit_status"], 0);
    EXPECT_EQ(readFile(s.site / "a.htm"), "old old\n");

    // The other two pages are already back and c.htm is still edited, so nothing is left to do and
    // the status is 1, where the partial undo before it gave 0.
    const Outcome again = cli({"--json", "--undo", "1"});
    EXPECT_EQ(again.status, 1);
    ASSERT_EQ(objects(again).size(), 1u);
    EXPECT_EQ(objects(again)[0]["status"], "nothing_put_back") << "c.htm is still as edited";
}

// Seconds since the epoch of an ISO 8601 time with its offset ("2027-01-03T17:54:08+05:30"),
// or -1 where it is not one.
long long secondsOfIsoTime(const std::string& text) {
    std::smatch parts;
    if (!std::regex_match(
            text, parts,
            std::regex(R"((\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)([+-])(\d\d):(\d\d))")))
        return -1;
    const auto field = [&](int i) { return std::stoi(parts[i].str()); };
    std::tm when{};
    when.tm_year = field(1) - 1900;
    when.tm_mon = field(2) - 1;
    when.tm_mday = field(3);
    when.tm_hour = field(4);
    when.tm_min = field(5);
    when.tm_sec = field(6);
    // The sign applies to hours and minutes together: "+05:30" gives (5 * 60 + 30) * 60 = 19800
    // seconds, "-05:30" gives -19800.
    const long long offset = (field(8) * 60LL + field(9)) * 60 * (parts[7] == "-" ? -1 : 1);
    // timegm reads the fields as UTC, whatever the zone of the test's own process; mktime would
    // bring that zone in. Taking the offset away then gives the instant: 17:54:08+05:30 is
    // 12:24:08 UTC.
    return static_cast<long long>(::timegm(&when)) - offset;
}

// Each run a line, with what it looked for, how, where and what became of it; the time in
// the zone the environment names, with its offset.
TEST_F(cli_json, list_runs_tells_each_run_as_an_object) {
    writeFile(s.site / "e.htm", "<a href=\"http://old.example/blog/\">\n");
    writeFile(s.temp / "pairs.tsv", "none\tsome\n");
    // The place in this table is the run's number less one, and the --undo arguments count on it.
    // Each run changes pages that no other run touches, so undoing one does not disturb the rest.
    // Where pages are named instead of a directory, the start expected is a folder that holds
    // them.
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> undo; // after the runs; empty: none
        Json texts;
        const char* mode;
        std::string start;
        int pages, pagesUndone, replacements;
        const char* state;
    } runs[] = {
        {{"old", "new", page("a.htm"), page("c.htm")},
         {"--undo", "1"},
         {{"search", "old"}, {"replace", "new"}},
         "literal",
         s.site.string(),
         2,
         1,
         3,
         "partly-undone"},
        {{"-E", "o(l)d", "L$1", page("sub/d.htm")},
         {"--undo", "2"},
         {{"search", "o(l)d"}, {"replace", "L$1"}},
         "regex",
         page("sub"),
         1,
         1,
         1,
         "undone"},
        {{"--address", "old.example/blog", "new.example/news", page("e.htm")},
         {},
         {{"search", "old.example/blog"}, {"replace", "new.example/news"}},
         "address",
         s.site.string(),
         1,
         0,
         1,
         "done"},
        {{"-f", (s.temp / "pairs.tsv").string(), page("b.htm")},
         {},
         {{"pairs", 1}, {"origin", (s.temp / "pairs.tsv").string()}},
         "literal",
         s.site.string(),
         1,
         0,
         1,
         "done"},
    };
    Session zoned = s.session();
    // POSIX writes the offset as what is added to local time to reach UTC, so -5:30 is a zone east
    // of Greenwich, shown as +05:30. Only the listing gets this zone, not the runs.
    zoned.environment.emplace_back("TZ", "<+0530>-5:30");
    EXPECT_EQ(runCli({"--list-runs", "--json"}, zoned).out, "") << "no run yet";
    const long long before = std::time(nullptr);
    for (const auto& run : runs)
        ASSERT_EQ(cli(run.args).status, 0) << run.args.front();
    // Read before the undos, so that before and after enclose the runs alone.
    const long long after = std::time(nullptr);
    // Run 1 changed a.htm and c.htm. With c.htm edited, its undo can put back only a.htm, which
    // makes the run partly-undone with 1 page of 2.
    writeFile(s.site / "c.htm", "edited\n");
    for (const auto& run : runs) {
        if (!run.undo.empty()) {
            ASSERT_LE(cli(run.undo).status, 1) << run.undo.back();
        }
    }

    const Outcome listed = runCli({"--list-runs", "--json"}, zoned);

    EXPECT_EQ(listed.status, 0) << listed.err;
    std::vector<Json> told = objects(listed);
    ASSERT_EQ(told.size(), std::size(runs)) << listed.out;
    for (std::size_t i = 0; i < told.size(); ++i) {
        const std::string time = told[i].value("time", "");
        EXPECT_TRUE(time.ends_with("+05:30")) << time;
        EXPECT_GE(secondsOfIsoTime(time), before) << time;
        EXPECT_LE(secondsOfIsoTime(time), after) << time;
        // The time cannot be known beforehand, so it is checked against its bounds and removed;
        // the rest is then compared whole.
        told[i].erase("time");
        EXPECT_EQ(told[i], (Json{{"type", "run"},
                                 {"number", i + 1},
                                 {"start", runs[i].start},
                                 {"texts", runs[i].texts},
                                 {"mode", runs[i].mode},
                                 {"pages", runs[i].pages},
                                 {"pages_undone", runs[i].pagesUndone},
                                 {"replacements", runs[i].replacements},
                                 {"backup_suffix", nullptr},
                                 {"state", runs[i].state}}));
    }
}

// A journal that may not be used ends the listing with one error object, as a usage error
// ends a run.
TEST_F(cli_json, list_runs_tells_a_journal_it_may_not_use_as_one_error_object) {
    ASSERT_EQ(cli({"old", "new", s.site.string()}).status, 0);
    // The run before this made the folder. Opened to every user, it is one the program refuses to
    // use.
    fs::permissions(s.state / "wendrix", fs::perms::all);

    const Outcome listed = cli({"--list-runs", "--json"});

    EXPECT_EQ(listed.status, 2);
    const std::string prefix = "wendrix-cli: ";
    const std::string said = listed.err.substr(0, listed.err.find('\n'));
    ASSERT_TRUE(said.starts_with(prefix + "The journal folder ")) << listed.err;
    // The message is the first line of standard error without the program's name. No summary
    // follows, so the object carries the exit status itself.
    EXPECT_EQ(objects(listed), (std::vector<Json>{{{"type", "error"},
                                                   {"path", nullptr},
                                                   {"message", said.substr(prefix.size())},
                                                   {"exit_status", 2}}}));
}

TEST_F(cli_json, list_runs_gives_the_bytes_of_a_start_that_is_not_utf8) {
    const fs::path start = s.temp / "caf\xe9";
    writeFile(start / "a.htm", "old\n");
    ASSERT_EQ(cli({"old", "new", start.string()}).status, 0);

    const std::vector<Json> told = objects(cli({"--list-runs", "--json"}));

    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0]["start"], (s.temp / "caf\xef\xbf\xbd").string());
    EXPECT_EQ(fromBase64(told[0].value("start_bytes", "")), start.string());
    // The search text is valid UTF-8, so it gets no field of bytes; only the start needs one.
    EXPECT_FALSE(told[0]["texts"].contains("search_bytes"));
}

} // namespace
} // namespace wendrix::testing
