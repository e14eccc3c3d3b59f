// --json prints a run as JSON objects, one a line, which a script parses: each page with its
// counts in page order, each error with its page, the summary; and what --undo put back.
#include "CliFixtures.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

class cli_json : public ::testing::Test {
protected:
    void SetUp() override { plant(s.site, jsonTree); }
    // Standard output, every line of it parsed (a line that is not JSON fails the test).
    std::vector<Json> objects(const Outcome& outcome) {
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

Json summary(int replacements, int pages, int directories, int errors, bool dryRun, int status) {
    return {{"type", "summary"},      {"mode", "literal"},          {"replacements", replacements},
            {"pages_changed", pages}, {"directories", directories}, {"errors", errors},
            {"dry_run", dryRun},      {"interrupted", false},       {"exit_status", status}};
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
        bits = bits << 6 | static_cast<unsigned>(digits.find(c));
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<char>(bits >> held & 0xFF));
        }
    }
    return bytes;
}

Json pageObject(const std::string& path, int replacements) {
    return {{"type", "page"}, {"path", path}, {"replacements", replacements}, {"changed", true}};
}

TEST_F(cli_json, a_dry_run_lists_its_pages_in_order_and_sums_up) {
    const Outcome dry = cli({"--json", "-n", "-j", "4", "-d", "1", "old", "new", s.site.string()});

    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.err, "");
    EXPECT_EQ(objects(dry),
              (std::vector<Json>{pageObject(page("a.htm"), 2), pageObject(page("c.htm"), 1),
                                 pageObject(page("sub/d.htm"), 1), summary(4, 3, 2, 0, true, 0)}));
    EXPECT_EQ(contents(s.site), jsonTree);
}

TEST_F(cli_json, a_run_tells_nothing_matched_in_its_summary) {
    const Outcome run = cli({"--json", "absent", "new", s.site.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(objects(run), (std::vector<Json>{summary(0, 0, 1, 0, false, 1)}));
}

// The summary names how the texts were taken, in the one field a script reads.
TEST_F(cli_json, the_summary_names_how_the_texts_were_taken) {
    writeFile(s.site / "e.htm", "<a href=\"http://old.example/blog/\">\n");
    const struct {
        const char* option;
        const char* mode;
    } cases[] = {{"-c", "literal"}, {"-E", "regex"}, {"--address", "address"}};
    for (const auto& c : cases) {
        const Outcome run = cli({"--json", "-n", c.option, "http://old.example/blog/",
                                 "https://new.example/news/", s.site.string()});
        EXPECT_EQ(run.status, 0) << c.option << ": " << run.err;
        const std::vector<Json> told = objects(run);
        ASSERT_FALSE(told.empty()) << c.option;
        EXPECT_EQ(told.back()["type"], "summary") << c.option;
        EXPECT_EQ(told.back()["mode"], c.mode) << c.option;
    }
}

// A link out of the site fails in its page's work; a directory named like a page is met
// while the directory is listed, before any page.
TEST_F(cli_json, errors_come_with_their_page_and_message_among_the_pages) {
    TempDir outside;
    writeFile(outside / "x.htm", "old\n");
    fs::create_symlink(outside / "x.htm", s.site / "b2.htm");
    fs::create_directory(s.site / "dir.htm");

    const Outcome run = cli({"--json", "old", "new", s.site.string()});

    EXPECT_EQ(run.status, 2);
    const std::vector<Json> told = objects(run);
    ASSERT_EQ(told.size(), 5u) << run.out;
    EXPECT_EQ(told[0]["type"], "error");
    EXPECT_TRUE(told[0]["path"].is_null());
    EXPECT_EQ(told[0]["message"], page("dir.htm") + ": not a regular file, so it was left alone");
    EXPECT_EQ(told[1], pageObject(page("a.htm"), 2));
    EXPECT_EQ(told[2],
              (Json{{"type", "error"},
                    {"path", page("b2.htm")},
                    {"message", page("b2.htm") + ": the link leads outside the directory where the "
                                                 "run started, so it was left alone"}}));
    EXPECT_EQ(told[3], pageObject(page("c.htm"), 1));
    EXPECT_EQ(told[4], summary(3, 2, 1, 2, false, 2));
    EXPECT_NE(run.err.find("the link leads outside"), std::string::npos) << "on standard error too";
    EXPECT_EQ(readFile(outside / "x.htm"), "old\n");
    EXPECT_EQ(readFile(s.site / "a.htm"), "new new\n");
}

// With --ask the questions are the terminal's own, whatever the output: the question before
// a replacement offers all five answers, and the end of the input stops the run there.
TEST_F(cli_json, asks_as_without_json_and_stops_at_the_end_of_input) {
    Session session = s.session();
    session.terminal = true;
    session.answers = {
        {"a.htm: occurrence 1 of 2 in this page, 1 of 2 on line 1\n[y/n/a/s/q] ", "a\n"},
        {"Save all changes (2)?\na.htm [y/n] ", "y\n"},
        {"c.htm: occurrence 1 of 1 in this page, 1 of 1 on line 1\n[y/n/a/s/q] ", "\x04"}};

    const Outcome run = runCli({"--json", "--ask", "old", "new", s.site.string()}, session);

    EXPECT_EQ(readFile(s.site / "a.htm"), "new new\n") << run.err << run.terminal;
    EXPECT_EQ(readFile(s.site / "c.htm"), "x old\n") << "stopped in its question";
    EXPECT_EQ(readFile(s.site / "sub" / "d.htm"), "old\n");
    const std::size_t last = run.terminal.rfind("[y/n/a/s/q] ");
    EXPECT_EQ(run.terminal.find("[y/n", last + 1), std::string::npos)
        << "nothing asked after the end of input:\n"
        << run.terminal;
    const std::vector<Json> told = objects(run);
    ASSERT_EQ(told.size(), 2u) << run.out;
    EXPECT_EQ(told[0], pageObject(page("a.htm"), 2));
    EXPECT_EQ(told[1]["type"], "summary");
    EXPECT_EQ(told[1]["replacements"], 2);
    EXPECT_EQ(told[1]["pages_changed"], 1);
}

TEST_F(cli_json, a_name_that_is_not_utf8_comes_with_its_bytes) {
    writeFile(s.site / "caf\xe9.htm", "old\n");
    const Outcome run = cli({"--json", "-n", "old", "new", s.site.string()});
    const std::vector<Json> told = objects(run);
    ASSERT_EQ(told.size(), 4u) << run.out;
    EXPECT_EQ(told[2]["path"], page("caf\xef\xbf\xbd.htm"));
    EXPECT_EQ(fromBase64(told[2].value("path_bytes", "")), page("caf\xe9.htm"));
    EXPECT_FALSE(told[1].contains("path_bytes"));
}

TEST_F(cli_json, is_refused_where_its_lines_would_mix_with_other_output) {
    Session piped = s.session();
    piped.input = (s.temp / "input.txt").string();
    writeFile(piped.input, "old\n");
    const Outcome filter = runCli({"--json", "old", "new"}, piped);
    EXPECT_EQ(filter.status, 2);
    EXPECT_EQ(filter.out, "") << "no filtered text either";
    EXPECT_NE(filter.err.find("--json"), std::string::npos) << filter.err;
    const Outcome diff = cli({"--json", "--diff", "old", "new", s.site.string()});
    EXPECT_EQ(diff.status, 2);
    EXPECT_NE(diff.err.find("--json cannot be used with --diff"), std::string::npos) << diff.err;
    EXPECT_EQ(contents(s.site), jsonTree);
}

TEST_F(cli_json, undo_tells_what_it_put_back_in_one_object) {
    ASSERT_EQ(cli({"-d", "1", "old", "new", s.site.string()}).status, 0);
    writeFile(s.site / "c.htm", "edited\n");

    const Outcome undone = cli({"--json", "--undo"});

    EXPECT_EQ(undone.status, 0) << undone.err;
    const std::vector<Json> told = objects(undone);
    ASSERT_EQ(told.size(), 1u) << undone.out;
    EXPECT_EQ(told[0]["type"], "undo");
    EXPECT_EQ(told[0]["status"], "undone");
    EXPECT_EQ(told[0]["run"], 1);
    EXPECT_EQ(told[0]["put_back"], 2);
    EXPECT_EQ(told[0]["changed_since"], (Json{{{"path", page("c.htm")}}}));
    EXPECT_EQ(told[0]["errors"], Json::array());
    EXPECT_EQ(told[0]["exit_status"], 0);
    EXPECT_EQ(readFile(s.site / "a.htm"), "old old\n");

    const Outcome again = cli({"--json", "--undo", "1"});
    EXPECT_EQ(again.status, 1);
    ASSERT_EQ(objects(again).size(), 1u);
    EXPECT_EQ(objects(again)[0]["status"], "nothing_put_back") << "c.htm is still as edited";
}

} // namespace
} // namespace wendrix::testing
