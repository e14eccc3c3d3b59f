#include "CliFixtures.h"
#include "support/Catalogue.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <regex>
#include <sys/stat.h>

namespace wendrix::testing {
namespace {

class cli_operands : public ::testing::Test {
protected:
    Outcome cli(const std::vector<std::string>& args) { return runCli(args, s.session()); }
    // Through /bin/sh, with SITE as the site's path in the script.
    Outcome shell(const std::string& script) {
        // sh -c gives the first argument after the script to $0 and the next to $1, so "$0" is the
        // program and "$1" the site. Passed this way the paths need no escaping inside the script,
        // only the double quotes.
        return runProgram("/bin/sh", {"-c", script, WENDRIX_CLI_PATH, s.site.string()},
                          s.session());
    }
    std::string at(const std::string& relative) const { return (s.site / relative).string(); }
    CliSite s;
};

TEST_F(cli_operands, a_page_is_taken_whatever_its_name_and_its_directory_alone) {
    // a.htm lies beside notes.txt but is not named: naming a page must not take in the other pages
    // of its directory.
    plant(s.site, {{"notes.txt", "old\n"}, {"a.htm", "old\n"}, {"sub/b.htm", "old\n"}});
    const Outcome run = cli({"old", "new", at("notes.txt"), at("sub/b.htm")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(contents(s.site),
              (Tree{{"notes.txt", "new\n"}, {"a.htm", "old\n"}, {"sub/b.htm", "new\n"}}));
    EXPECT_EQ(linesOf(run.out),
              (std::vector<std::string>{at("notes.txt") + ": 1 replacement",
                                        at("sub/b.htm") + ": 1 replacement",
                                        "2 replacements in 2 pages, 2 directories"}));
}

// A page named twice, as operands or in a list, is rewritten once, with nothing said against
// it: worked twice, its second copy found the page replaced by the first.
TEST_F(cli_operands, a_page_named_twice_is_one_page) {
    plant(s.site, {{"a.htm", "old\n"}, {"b.htm", "old\n"}});
    const Outcome run = cli({"old", "new", at("a.htm"), at("b.htm"), at("a.htm")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(contents(s.site), (Tree{{"a.htm", "new\n"}, {"b.htm", "new\n"}}));
    EXPECT_EQ(
        linesOf(run.out),
        (std::vector<std::string>{at("a.htm") + ": 1 replacement", at("b.htm") + ": 1 replacement",
                                  "2 replacements in 2 pages, 1 directory"}));
}

// A page named on its own is a run of its own directory: the journal's run is bound to that
// directory, and undo puts the page back.
TEST_F(cli_operands, a_page_run_is_journalled_in_its_own_directory_and_undone) {
    plant(s.site, {{"sub/b.htm", "old old\n"}, {"sub/c.htm", "old\n"}});
    ASSERT_EQ(cli({"old", "new", at("sub/b.htm")}).status, 0);
    EXPECT_EQ(readFile(s.site / "sub" / "c.htm"), "old\n") << "its neighbour is left alone";
    // The 19 characters in the pattern are a date of 10, a space and a time of 8. The directory
    // listed is sub and not the site, since that is where the page lies.
    const Outcome listed = cli({"--list-runs"});
    EXPECT_TRUE(
        std::regex_match(listed.out, std::regex("1  [0-9: -]{19}  " + at("sub") +
                                                "  \"old\" -> \"new\"  1 page, 2 replacements\n")))
        << listed.out;
    const Outcome undone = cli({"--undo"});
    EXPECT_EQ(undone.status, 0) << undone.err;
    EXPECT_EQ(contents(s.site), (Tree{{"sub/b.htm", "old old\n"}, {"sub/c.htm", "old\n"}}));
}

TEST_F(cli_operands, find_print0_names_the_pages) {
    plant(s.site, {{"a.php", "old\n"},
                   {"x/b.php", "old\n"},
                   {"x/c.htm", "old\n"},
                   {"with space.php", "old\n"}});
    // -print0 ends names with NUL, the one byte a path cannot hold, so the name with a space
    // arrives whole. x/c.htm is not in the list and stays old.
    const Outcome run = shell("find \"$1\" -name '*.php' -print0 | \"$0\" --files0-from - old new");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(contents(s.site), (Tree{{"a.php", "new\n"},
                                      {"x/b.php", "new\n"},
                                      {"x/c.htm", "old\n"},
                                      {"with space.php", "new\n"}}));
}

// One command is one run however many directories it names, so that the journal's limit of
// runs cannot push its own first directories out of reach, and one undo takes all back.
TEST_F(cli_operands, a_list_over_many_directories_is_one_run_undone_whole) {
    Tree site;
    for (int i = 0; i < 25; ++i)
        site.emplace(std::string("d").append(std::to_string(i)).append("/p.htm"), "old\n");
    plant(s.site, site);
    const Outcome run =
        shell("find \"$1\" -name '*.htm' -print0 | \"$0\" -q --files0-from - old new");
    ASSERT_EQ(run.status, 0) << run.err;
    const Outcome listed = cli({"--list-runs"});
    EXPECT_TRUE(std::regex_match(listed.out,
                                 std::regex("1  [0-9: -]{19}  " + s.site.string() +
                                            "  \"old\" -> \"new\"  25 pages, 25 replacements\n")))
        << listed.out;
    const Outcome undone = cli({"--undo"});
    EXPECT_EQ(undone.status, 0) << undone.err;
    EXPECT_EQ(contents(s.site), site);
}

struct BadListCase {
    const char* name;
    friend void PrintTo(const BadListCase& c, std::ostream* out) { *out << c.name; }
    // The lists are built with an explicit length because a plain C string would end at its first
    // NUL. In the first case 10 + 1 + 16 + 1 = 28. The last name may lack its NUL, as /dev/null
    // does: 10 + 1 + 9 = 20.
    std::string list; // NUL-separated, SITE for the site's path
    std::string says;
};

// Every name is checked before any page is touched, so the good names before a bad one are
// left as they were too.
const std::vector<BadListCase> badLists{
    {"a_name_that_does_not_exist", std::string("SITE/a.htm\0SITE/nowhere.htm\0", 28),
     "does not exist: SITE/nowhere.htm"},
    {"an_empty_name", std::string("SITE/a.htm\0\0SITE/b.htm\0", 23), "name 2 is empty"},
    {"an_empty_list", "", "--files0-from names no PATH"},
    {"a_device", std::string("SITE/a.htm\0/dev/null", 20), "Neither a page nor a directory"},
    // One long name that does not exist: the list was written a name a line.
    {"names_one_a_line", "SITE/a.htm\nSITE/b.htm\n", "must be separated by NUL characters"},
};

class cli_bad_file_list : public ::testing::TestWithParam<BadListCase> {};

TEST_P(cli_bad_file_list, exits_2_and_touches_nothing) {
    const BadListCase& c = GetParam();
    CliSite s;
    const Tree tree{{"a.htm", "old\n"}, {"b.htm", "old\n"}};
    plant(s.site, tree);
    auto withSite = [&](std::string text) {
        // Each search starts from the front again, so this ends only as long as the site's path
        // does not hold SITE itself; 4 is the length of that word.
        for (std::size_t at; (at = text.find("SITE")) != std::string::npos;)
            text.replace(at, 4, s.site.string());
        return text;
    };
    writeFile(s.temp / "list", withSite(c.list));
    // The same list is read from a file and then from standard input, which - stands for. Both
    // rounds share one site, as the first must leave it as it was.
    for (const bool fromInput : {false, true}) {
        Session session = s.session();
        if (fromInput)
            session.input = (s.temp / "list").string();
        const Outcome run = runCli(
            {"--files0-from", fromInput ? "-" : (s.temp / "list").string(), "old", "new"}, session);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(withSite(c.says)), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(contents(s.site), tree);
        EXPECT_FALSE(std::filesystem::exists(s.state)) << "a journal was begun";
    }
}

INSTANTIATE_TEST_SUITE_P(cases, cli_bad_file_list, ::testing::ValuesIn(badLists),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(cli_operands, excludes_leave_out_pages_and_directories_by_name) {
    // cache appears as a directory and as a page, Cache differs only in case, and .git, .hg and
    // .svn are left out in all four cases, even the one without options.
    const Tree tree{
        {"a.htm", "old\n"},          {"a.bak.htm", "old\n"},      {"cache/c.htm", "old\n"},
        {"keep/d.htm", "old\n"},     {"keep/cache.htm", "old\n"}, {".git/e.htm", "old\n"},
        {"keep/.hg/f.htm", "old\n"}, {".svn/g.htm", "old\n"},     {"Cache/h.htm", "old\n"}};
    struct Case {
        std::vector<std::string> options;
        std::vector<std::string> changed;
    };
    const std::vector<Case> cases{
        {{"--exclude", "*.bak.htm"},
         {"a.htm", "cache/c.htm", "keep/d.htm", "keep/cache.htm", "Cache/h.htm"}},
        // Pages and directories alike, in exact case.
        {{"--exclude", "cache*"}, {"a.htm", "a.bak.htm", "keep/d.htm", "Cache/h.htm"}},
        // Directories only: the page of that name stays in.
        {{"--exclude-dir", "cache", "--exclude-dir", "keep"},
         {"a.htm", "a.bak.htm", "Cache/h.htm"}},
        {{}, {"a.htm", "a.bak.htm", "cache/c.htm", "keep/d.htm", "keep/cache.htm", "Cache/h.htm"}},
    };
    for (const Case& c : cases) {
        // Hides the fixture's s, so that each row starts from unchanged pages.
        CliSite s;
        plant(s.site, tree);
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"-r", "old", "new", s.site.string()});
        const Outcome run = runCli(args, s.session());
        EXPECT_EQ(run.status, 0) << run.err;
        Tree expected = tree;
        for (const std::string& page : c.changed)
            expected[page] = "new\n";
        EXPECT_EQ(contents(s.site), expected) << ::testing::PrintToString(c.options);
    }
}

// As gitignore's globs: one with a "/" before its end is a path anchored at the run's start,
// "**" any number of directories, a trailing "/" directories alone; a name's glob is as it was.
TEST_F(cli_operands, excludes_with_a_slash_leave_out_paths_below_the_start) {
    const Tree tree{{"top.htm", "old\n"},
                    {"_sources/index.htm", "old\n"},
                    {"whatsnew/a.htm", "old\n"},
                    {"_sources/whatsnew/b.htm", "old\n"},
                    {"sub/whatsnew.htm", "old\n"},
                    {"docs/draft.htm", "old\n"},
                    {"docs/x/y/draft.htm", "old\n"},
                    {"docs/x/keep.htm", "old\n"},
                    {"draft.htm", "old\n"},
                    {"cache/c.htm", "old\n"},
                    {"deep/cache/d.htm", "old\n"}};
    struct Case {
        std::vector<std::string> options;
        std::vector<std::string> leftOut;
        std::string start; // below the site
    };
    const std::vector<Case> cases{
        {{"--exclude", "whatsnew/"}, {"whatsnew/a.htm", "_sources/whatsnew/b.htm"}, ""},
        {{"--exclude", "whatsnew*/"}, {"whatsnew/a.htm", "_sources/whatsnew/b.htm"}, ""},
        {{"--exclude", "whatsnew*"},
         {"whatsnew/a.htm", "_sources/whatsnew/b.htm", "sub/whatsnew.htm"},
         ""},
        {{"--exclude", "_sources/whatsnew"}, {"_sources/whatsnew/b.htm"}, ""},
        {{"--exclude", "/whatsnew"}, {"whatsnew/a.htm"}, ""},
        {{"--exclude-dir", "./whatsnew/"}, {"whatsnew/a.htm"}, ""},
        {{"--exclude", "docs/**/draft.htm"}, {"docs/draft.htm", "docs/x/y/draft.htm"}, ""},
        {{"--exclude", "**/cache"}, {"cache/c.htm", "deep/cache/d.htm"}, ""},
        {{"--exclude-dir", "docs/x"}, {"docs/x/keep.htm", "docs/x/y/draft.htm"}, ""},
        {{"--exclude", "docs/**"}, {"docs/draft.htm", "docs/x/y/draft.htm", "docs/x/keep.htm"}, ""},
        {{"--exclude-dir", "sub/whatsnew.htm"}, {}, ""},
        // Anchored at the start the run is given, not at the site.
        {{"--exclude", "_sources/whatsnew"}, {}, "_sources"},
        {{"--exclude", "/whatsnew"}, {"_sources/whatsnew/b.htm"}, "_sources"},
    };
    for (const Case& c : cases) {
        CliSite site;
        plant(site.site, tree);
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"-r", "old", "new", (site.site / c.start).string()});
        const Outcome run = runCli(args, site.session());
        EXPECT_EQ(run.status, 0) << ::testing::PrintToString(c.options) << run.err;
        Tree expected;
        for (const auto& [page, text] : tree)
            expected[page] = page.starts_with(c.start) ? "new\n" : text;
        for (const std::string& page : c.leftOut)
            expected[page] = "old\n";
        EXPECT_EQ(contents(site.site), expected) << ::testing::PrintToString(c.options) << c.start;
    }
}

// A link's own name says nothing of where it leads: what it names is held against the
// excludes and the version-control stores, a directory link's target as a page link's, by
// name or by path.
TEST_F(cli_operands, excludes_hold_against_where_a_link_leads) {
    const std::vector<std::vector<std::string>> excludes{
        {"--exclude-dir", "cache", "--exclude", "secret.htm", "--exclude-dir", "private"},
        {"--exclude-dir", "./cache", "--exclude", "/secret.htm", "--exclude-dir", "docs/private"},
        {"--exclude", "**/cache/", "--exclude", "./secret.htm", "--exclude", "docs/**/private/"},
    };
    for (const std::vector<std::string>& options : excludes) {
        CliSite site;
        plant(site.site, {{"a.htm", "old\n"},
                          {"cache/c.htm", "old\n"},
                          {"secret.htm", "old\n"},
                          {".git/config.htm", "old\n"},
                          {"docs/private/p.htm", "old\n"}});
        std::filesystem::create_directory_symlink("cache", site.site / "notcache");
        // Listed before docs, alias is the name the walk reaches docs by.
        std::filesystem::create_directory_symlink("docs", site.site / "alias");
        std::filesystem::create_symlink("docs/private/p.htm", site.site / "y.htm");
        std::filesystem::create_symlink("secret.htm", site.site / "x.htm");
        std::filesystem::create_symlink(".git/config.htm", site.site / "c.htm");
        std::filesystem::create_directory_symlink(".git", site.site / "repo");
        std::vector<std::string> args = options;
        args.insert(args.end(), {"-r", "old", "new", site.site.string()});

        const Outcome run = runCli(args, site.session());

        const std::string what = ::testing::PrintToString(options);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(readFile(site.site / "a.htm"), "new\n") << what;
        for (const char* excluded :
             {"cache/c.htm", "secret.htm", ".git/config.htm", "docs/private/p.htm"})
            EXPECT_EQ(readFile(site.site / excluded), "old\n") << excluded << what;
        const std::string page = (site.site / "a.htm").string();
        EXPECT_EQ(linesOf(run.out),
                  (std::vector<std::string>{page + ": 1 replacement",
                                            "1 replacement in 1 page, 2 directories"}))
            << what;
    }
}

// As grep's --exclude, the excludes leave out a page named on its own, or found by find.
TEST_F(cli_operands, excludes_leave_out_named_pages_too) {
    plant(s.site, {{"a.htm", "old\n"}, {"a.bak.htm", "old\n"}});
    const Outcome run = shell("find \"$1\" -name '*.htm' -print0 | \"$0\" --files0-from - "
                              "--exclude '*.bak.htm' old new");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(contents(s.site), (Tree{{"a.htm", "new\n"}, {"a.bak.htm", "old\n"}}));
}

TEST_F(cli_operands, keep_times_gives_a_changed_page_its_old_time) {
    plant(s.site, {{"a.htm", "old\n"}, {"b.htm", "old\n"}});
    // The first entry is the access time, the second the modification time. Nanoseconds other than
    // 0 show that the time is kept in full and not cut to seconds.
    const timespec old[2] = {{1000000000, 123456789}, {1000000000, 123456789}};
    for (const char* page : {"a.htm", "b.htm"})
        ASSERT_EQ(::utimensat(AT_FDCWD, at(page).c_str(), old, 0), 0);
    // Two runs on one page each, with and without the option, so run 1 holds only a.htm and
    // --undo=1 below can pass over run 2.
    ASSERT_EQ(cli({"--keep-times", "old", "new", at("a.htm")}).status, 0);
    ASSERT_EQ(cli({"old", "new", at("b.htm")}).status, 0);
    struct stat kept {
    }, changed{};
    ASSERT_EQ(::stat(at("a.htm").c_str(), &kept), 0);
    ASSERT_EQ(::stat(at("b.htm").c_str(), &changed), 0);
    EXPECT_EQ(readFile(s.site / "a.htm"), "new\n");
    EXPECT_EQ(kept.st_mtim.tv_sec, 1000000000);
    EXPECT_EQ(kept.st_mtim.tv_nsec, 123456789);
    EXPECT_GT(changed.st_mtim.tv_sec, 1000000000) << "without --keep-times the time moves";
    // The journal knows the page by its new state, old time and all: undo takes it back.
    const Outcome undone = cli({"--undo=1"});
    EXPECT_EQ(undone.status, 0) << undone.err;
    EXPECT_EQ(readFile(s.site / "a.htm"), "old\n");
}

TEST_F(cli_operands, max_count_stops_each_page_after_n) {
    plant(s.site, {{"a.htm", "old old\nold\n"}, {"b.htm", "old\n"}, {"c.htm", "x\nold old old\n"}});
    for (const std::vector<std::string>& how :
         {std::vector<std::string>{"old", "new"}, {"-E", "o(l)d", "n${1}w"}}) {
        CliSite t;
        plant(t.site, contents(s.site));
        std::vector<std::string> args{"-m", "2"};
        args.insert(args.end(), how.begin(), how.end());
        args.push_back(t.site.string());
        const Outcome run = runCli(args, t.session());
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string n = how.size() == 2 ? "new" : "nlw";
        const std::string twice = std::string(n).append(" ").append(n);
        EXPECT_EQ(contents(t.site),
                  (Tree{{"a.htm", std::string(twice).append("\nold\n")},
                        {"b.htm", std::string(n).append("\n")},
                        {"c.htm", std::string("x\n").append(twice).append(" old\n")}}));
        EXPECT_NE(run.out.find("5 replacements in 3 pages"), std::string::npos) << run.out;
    }
}

// With --ask the replacements accepted count, not the occurrences asked about: after one no
// and one yes, -m 1 asks nothing more in the page.
TEST_F(cli_operands, max_count_with_ask_counts_the_replacements_made) {
    plant(s.site, {{"a.htm", "old old old\n"}});
    const ShownTexts t(false);
    const auto place = [&](const char* k) {
        return t.plural("%1: occurrence %2 of %3 in this page, %4 of %5 on line %6", 3,
                        {"a.htm", k, "3", k, "3", "1"}) +
               "\n" + t("[y/n/a/s/q] ");
    };
    Session session = s.session();
    session.terminal = true;
    session.answers = {{place("1"), "n\n"},
                       {place("2"), "y\n"},
                       {t("Save all changes (%1)?", {"1"}) + "\na.htm " + t("[y/n] "), "y\n"}};
    const Outcome run = runCli({"--ask", "-m", "1", "old", "new", s.site.string()}, session);
    EXPECT_EQ(run.status, 0) << run.err << run.terminal;
    EXPECT_EQ(readFile(s.site / "a.htm"), "old new old\n");
    EXPECT_EQ(run.terminal.find(place("3")), std::string::npos) << run.terminal;
}

// Started in a directory since removed: absolute paths still work, relative ones are refused
// with one message, and nothing aborts.
TEST_F(cli_operands, a_removed_working_directory_is_told_not_aborted_on) {
    plant(s.site, {{"a.htm", "old\n"}});
    const std::string gone = (s.temp / "gone").string();
    // $1 is the directory made, entered and removed, $2 the site. The && chain starts the program
    // only once the directory is really gone, and as nothing is left behind the same name serves
    // again in each call.
    const auto inGone = [&](const std::string& command) {
        return runProgram("/bin/sh",
                          {"-c", "mkdir \"$1\" && cd \"$1\" && rmdir \"$1\" && " + command,
                           WENDRIX_CLI_PATH, gone, s.site.string()},
                          s.session());
    };
    const Outcome relative = inGone("\"$0\" old new a.htm");
    EXPECT_EQ(relative.status, 2) << relative.err;
    EXPECT_NE(relative.err.find("the working directory no longer exists"), std::string::npos)
        << relative.err;
    // With no PATH and no text on standard input the command depends on the working directory
    // itself, so it ends in the same message.
    const Outcome none = inGone("\"$0\" old new </dev/null");
    EXPECT_EQ(none.status, 2) << none.err;
    EXPECT_NE(none.err.find("the working directory no longer exists"), std::string::npos)
        << none.err;
    // Has to be read before the next command, which does change the page.
    EXPECT_EQ(readFile(s.site / "a.htm"), "old\n");
    const Outcome absolute = inGone("\"$0\" old new \"$2\"");
    EXPECT_EQ(absolute.status, 0) << absolute.err;
    EXPECT_EQ(readFile(s.site / "a.htm"), "new\n");
    // The journal is found without a working directory as well.
    const Outcome listed = inGone("\"$0\" --list-runs");
    EXPECT_EQ(listed.status, 0) << listed.err;
}

} // namespace
} // namespace wendrix::testing
