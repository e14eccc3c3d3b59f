/*
 * Runs the command line program on small trees of pages, each planted in a fresh CliSite, and
 * checks the exit status, what was printed and the bytes left on disk. The option cases are rows
 * of one table that share a tree and a test body; the later tests plant their own trees. The
 * expected status is 0 when something was replaced, 1 when nothing matched, and 2 when the
 * arguments were refused or a page was left alone.
 */
#include "CliFixtures.h"
#include "CliRunner.h"

#include <gtest/gtest.h>

namespace wendrix::testing {
namespace {

// Pages at every level down to four below the site, and files the default pattern leaves.
const Tree siteTree{
    {"a.htm", "old one\nOLD two\r\n"},
    {"b.html", "no match here\n"},
    {"notes.txt", "old\n"},
    {"l1/p.htm", "old"},
    {"l1/l2/p.htm", "x old old\n"},
    {"l1/l2/l3/p.htm", "old\n"},
    {"l1/l2/l3/l4/p.htm", "old\n"},
};

// The rows below fill this by position, so a member added or moved here changes what their values
// mean.
struct RunCase {
    const char* name;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
    // instead of the object's raw bytes.
    friend void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }
    std::vector<std::string> options; // before SEARCH REPLACE
    std::string search;
    int status;
    Tree changed;                      // the files that change, as they become
    std::vector<std::string> outLines; // standard output, with SITE for the site's path
};

// The summary counts pages that changed but directories that were visited. With -d 3 the site and
// l1 to l3 make 4 directories and 1 + 1 + 2 + 1 = 5 replacements; with -d 9 and no match the
// tree's 5 directories still count, beside 0 pages.
const std::vector<RunCase> runCases{
    {"depth_0_is_the_directory_alone",
     {"-d", "0"},
     "old",
     0,
     {{"a.htm", "new one\nOLD two\r\n"}},
     {"SITE/a.htm: 1 replacement", "1 replacement in 1 page, 1 directory"}},
    {"depth_1_takes_the_direct_subdirectories",
     {"--depth=1"},
     "old",
     0,
     {{"a.htm", "new one\nOLD two\r\n"}, {"l1/p.htm", "new"}},
     {"SITE/a.htm: 1 replacement", "SITE/l1/p.htm: 1 replacement",
      "2 replacements in 2 pages, 2 directories"}},
    {"depth_3_stops_three_levels_down",
     {"-d", "3"},
     "old",
     0,
     {{"a.htm", "new one\nOLD two\r\n"},
      {"l1/p.htm", "new"},
      {"l1/l2/p.htm", "x new new\n"},
      {"l1/l2/l3/p.htm", "new\n"}},
     {"SITE/a.htm: 1 replacement", "SITE/l1/p.htm: 1 replacement",
      "SITE/l1/l2/p.htm: 2 replacements", "SITE/l1/l2/l3/p.htm: 1 replacement",
      "5 replacements in 4 pages, 4 directories"}},
    {"recursive_takes_every_level",
     {"-r"},
     "old",
     0,
     {{"a.htm", "new one\nOLD two\r\n"},
      {"l1/p.htm", "new"},
      {"l1/l2/p.htm", "x new new\n"},
      {"l1/l2/l3/p.htm", "new\n"},
      {"l1/l2/l3/l4/p.htm", "new\n"}},
     {"SITE/a.htm: 1 replacement", "SITE/l1/p.htm: 1 replacement",
      "SITE/l1/l2/p.htm: 2 replacements", "SITE/l1/l2/l3/p.htm: 1 replacement",
      "SITE/l1/l2/l3/l4/p.htm: 1 replacement", "6 replacements in 5 pages, 5 directories"}},
    {"exact_case_by_default",
     {},
     "OLD",
     0,
     {{"a.htm", "old one\nnew two\r\n"}},
     {"SITE/a.htm: 1 replacement", "1 replacement in 1 page, 1 directory"}},
    {"ignore_case_takes_ascii_letters_in_either_case",
     {"--ignore-case"},
     "OlD",
     0,
     {{"a.htm", "new one\nnew two\r\n"}},
     {"SITE/a.htm: 2 replacements", "2 replacements in 1 page, 1 directory"}},
    {"case_sensitive_takes_the_exact_case",
     {"-c"},
     "OLD",
     0,
     {{"a.htm", "old one\nnew two\r\n"}},
     {"SITE/a.htm: 1 replacement", "1 replacement in 1 page, 1 directory"}},
    {"case_sensitive_misses_other_cases",
     {"--case-sensitive"},
     "Old",
     1,
     {},
     {"0 replacements in 0 pages, 1 directory"}},
    {"nothing_matched_exits_1",
     {"-d", "9"},
     "absent",
     1,
     {},
     {"0 replacements in 0 pages, 5 directories"}},
    {"patterns_choose_the_pages",
     {"-p", "*.txt", "-p", "b.*"},
     "old",
     0,
     {{"notes.txt", "new\n"}},
     {"SITE/notes.txt: 1 replacement", "1 replacement in 1 page, 1 directory"}},
    {"quiet_prints_nothing",
     {"-q", "-d", "1", "-i"},
     "old",
     0,
     {{"a.htm", "new one\nnew two\r\n"}, {"l1/p.htm", "new"}},
     {}},
};

class cli_run : public ::testing::TestWithParam<RunCase> {};

TEST_P(cli_run, changes_the_pages_it_should_and_reports_them) {
    const RunCase& c = GetParam();
    CliSite s;
    plant(s.site, siteTree);
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {c.search, "new", s.site.string()});

    const Outcome run = runCli(args, s.session());

    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.err, "");
    // The starting tree with the changed pages laid over it, so files a row leaves out must keep
    // their bytes and no new file may appear.
    Tree expected = siteTree;
    for (const auto& [path, bytes] : c.changed)
        expected[path] = bytes;
    EXPECT_EQ(contents(s.site), expected);
    std::vector<std::string> lines;
    for (std::string line : c.outLines) {
        if (line.starts_with("SITE"))
            line.replace(0, 4, s.site.string());
        lines.push_back(line);
    }
    EXPECT_EQ(linesOf(run.out), lines);
    EXPECT_TRUE(contents(s.backups).empty()) << "no backup without -b, and no copy left";
}

// The row's name becomes the end of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(cases, cli_run, ::testing::ValuesIn(runCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(cli_run_directories, each_directory_given_is_run_and_a_page_once) {
    CliSite s;
    plant(s.site, {{"one/a.htm", "old\n"}, {"two/b.htm", "old old\n"}});
    const std::string one = (s.site / "one").string(), two = (s.site / "two").string();

    // The directory one is given twice. By the second visit a.htm holds only new, so the repeat
    // adds a third directory to the summary but no line and no replacement: 1 + 2 = 3 in 2 pages.
    const Outcome run = runCli({"old", "new", one, two, one}, s.session());

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(contents(s.site), (Tree{{"one/a.htm", "new\n"}, {"two/b.htm", "new new\n"}}));
    EXPECT_EQ(linesOf(run.out), (std::vector<std::string>{
                                    one + "/a.htm: 1 replacement", two + "/b.htm: 2 replacements",
                                    "3 replacements in 2 pages, 3 directories"}));
}

TEST(cli_run_directories, the_working_directory_named_as_dot) {
    CliSite s;
    plant(s.site, {{"a.htm", "old\n"}});
    // After the script, sh becomes $0, the site $1 and the program $2; the quotes keep paths with
    // blanks whole. exec puts the program in the shell's place, so the status checked is the
    // program's own.
    const Outcome run = runProgram(
        "/bin/sh",
        {"-c", "cd \"$1\" && exec \"$2\" old new .", "sh", s.site.string(), WENDRIX_CLI_PATH},
        s.session());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(contents(s.site), (Tree{{"a.htm", "new\n"}}));
    EXPECT_EQ(linesOf(run.out).front(), "./a.htm: 1 replacement");
}

// Pages worked side by side print and leave what one page at a time does, line for line.
TEST(cli_jobs, side_by_side_gives_what_one_page_at_a_time_gives) {
    // Starting at 100 gives every name three digits, so name order is number order. Each third
    // page, from i = 0, has nothing to change: 20 of the 60, which leaves 40 pages with 2 matches
    // each, 80 in all.
    Tree tree;
    for (int i = 0; i < 60; ++i)
        tree.emplace(std::string(1, 'p').append(std::to_string(100 + i)).append(".htm"),
                     i % 3 ? std::string("old and old\n") : std::string("nothing\n"));
    std::vector<std::pair<Tree, std::string>> seen;
    for (const char* jobs : {"1", "4"}) {
        CliSite s;
        plant(s.site, tree);
        const Outcome run = runCli({"-j", jobs, "old", "new", s.site.string()}, s.session());
        EXPECT_EQ(run.status, 0) << run.err;
        std::string out = run.out;
        // The two sites have different paths, so these are replaced before the outputs are
        // compared. The search restarts at the beginning each time and ends because SITE does not
        // contain the path.
        for (std::size_t at; (at = out.find(s.site.string())) != std::string::npos;)
            out.replace(at, s.site.string().size(), "SITE");
        seen.emplace_back(contents(s.site), out);
    }
    EXPECT_EQ(seen[1], seen[0]);
    // Equal results alone would also pass if both runs did nothing.
    EXPECT_NE(seen[0].second.find("80 replacements in 40 pages"), std::string::npos)
        << seen[0].second;
}

TEST(cli_jobs, a_count_out_of_range_is_a_usage_error) {
    CliSite s;
    plant(s.site, {{"a.htm", "old\n"}});
    // Two numbers outside the range and one text that is no number; the page must stay as it was,
    // so one site serves all three.
    for (const char* jobs : {"0", "17", "x"}) {
        const Outcome run = runCli({"-j", jobs, "old", "new", s.site.string()}, s.session());
        EXPECT_EQ(run.status, 2) << jobs;
        EXPECT_EQ(contents(s.site), (Tree{{"a.htm", "old\n"}})) << jobs;
    }
}

TEST(cli_backup, keeps_each_original_in_temp) {
    CliSite s;
    // Both a.htm pages are backed up into the same directory, while b.htm has no match and must
    // get no backup.
    plant(s.site, {{"a.htm", "old\r\n"}, {"sub/a.htm", "old old\n"}, {"b.htm", "none\n"}});

    const Outcome run = runCli({"-b", "-d", "1", "old", "new", s.site.string()}, s.session());

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(contents(s.site),
              (Tree{{"a.htm", "new\r\n"}, {"sub/a.htm", "new new\n"}, {"b.htm", "none\n"}}));
    // A later page of the same name gets a numbered backup, so that no original is lost.
    EXPECT_EQ(contents(s.backups),
              (Tree{{"a.htm.kopie", "old\r\n"}, {"a.htm.kopie.2", "old old\n"}}));
}

TEST(cli_failure, a_page_left_alone_exits_2_and_the_others_are_done) {
    CliSite s;
    plant(s.site, {{"a.htm", "old\n"}, {"c.htm", "old\n"}});
    plant(s.temp.path(), {{"outside.htm", "old\n"}});
    // The link sorts between a.htm and c.htm, so c.htm can show that the run goes on after the
    // refusal.
    std::filesystem::create_symlink(s.temp / "outside.htm", s.site / "b.htm");

    const Outcome run = runCli({"old", "new", s.site.string()}, s.session());

    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(readFile(s.site / "a.htm"), "new\n");
    EXPECT_EQ(readFile(s.site / "c.htm"), "new\n");
    EXPECT_EQ(readFile(s.temp / "outside.htm"), "old\n");
    // The message names the page and the reason in words, without the window's number.
    EXPECT_EQ(run.err, "wendrix-cli: " + (s.site / "b.htm").string() +
                           ": the link leads outside the directory where the run started, so it "
                           "was left alone\n");
    EXPECT_EQ(linesOf(run.out).back(), "2 replacements in 2 pages, 1 directory");
}

// The texts are typed in UTF-8 and matched in the page's encoding: a forced encoding decides
// which bytes "é" is looked for as.
TEST(cli_encoding, a_forced_encoding_is_the_one_the_texts_are_matched_in) {
    CliSite s;
    const std::string utf8Page = "caf\xC3\xA9\n";
    plant(s.site, {{"a.htm", utf8Page}});

    // In windows-1252 é is the single byte E9, which the page's C3 A9 does not contain, so nothing
    // matches. This run has to come first, since the next one changes the page.
    const Outcome forced =
        runCli({"--encoding", "windows-1252", "\xC3\xA9", "e", s.site.string()}, s.session());
    EXPECT_EQ(forced.status, 1) << forced.err;
    EXPECT_EQ(readFile(s.site / "a.htm"), utf8Page);

    const Outcome sniffed = runCli({"\xC3\xA9", "e", s.site.string()}, s.session());
    EXPECT_EQ(sniffed.status, 0) << sniffed.err;
    EXPECT_EQ(readFile(s.site / "a.htm"), "cafe\n");
}

} // namespace
} // namespace wendrix::testing
