/*
 * Checks the journal of runs through the command line: a run changes planted pages, --list-runs
 * shows it, and --undo puts the pages back. The commands of a test work on one CliSite, so each
 * sees the journal and the pages that those before it left, and their order matters. Most checks
 * compare the site's contents with a tree taken earlier. Further tests kill a run midway, ask for
 * undos that cannot be done, and fill the journal past its limit.
 */
#include "CliFixtures.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <regex>
#include <thread>

namespace wendrix::testing {
namespace {

// Mixed line ends in a.htm and none at the end of sub/b.htm show whether an undo restores the
// exact bytes. A run of old to new at depth 1 changes two pages with three replacements; c.htm has
// no match.
const Tree journalTree{{"a.htm", "old\r\nold\n"}, {"sub/b.htm", "x old"}, {"c.htm", "none\n"}};

// GoogleTest builds a new fixture object for each test, so each starts with its own site and with
// run numbers from 1.
class cli_journal : public ::testing::Test {
protected:
    void SetUp() override { plant(s.site, journalTree); }
    Outcome cli(const std::vector<std::string>& args) { return runCli(args, s.session()); }
    std::string site() const { return s.site.string(); }
    CliSite s;
};

TEST_F(cli_journal, a_run_is_listed_and_undone_once) {
    ASSERT_EQ(cli({"-d", "1", "old", "new", site()}).status, 0);
    ASSERT_NE(contents(s.site), journalTree);

    const Outcome listed = cli({"--list-runs"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    // regex_match must cover the whole output, so a second line in the list would fail here too.
    EXPECT_TRUE(std::regex_match(listed.out,
                                 std::regex("1  [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8}  " + site() +
                                            "  \"old\" -> \"new\"  2 pages, 3 replacements\n")))
        << listed.out;

    const Outcome undone = cli({"--undo"});
    EXPECT_EQ(undone.status, 0) << undone.err;
    EXPECT_EQ(undone.out, "Undoing run 1, which changed 2 pages in " + site() +
                              ".\nUndone: 2 pages put back as they were.\n");
    EXPECT_EQ(contents(s.site), journalTree);
    EXPECT_TRUE(cli({"--list-runs"}).out.ends_with(", undone\n"));

    // The number may follow an equals sign, as here, or be an argument of its own, as in the tests
    // below. A run already undone gives status 1.
    const Outcome again = cli({"--undo=1"});
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err, "wendrix-cli: Run 1 has been undone already.\n");
}

// One command, one run: an undo takes back every directory it named.
TEST_F(cli_journal, the_directories_given_are_one_run) {
    const Tree before = contents(s.site);
    // sub is named as a second directory, next to the site that holds it.
    ASSERT_EQ(cli({"old", "new", site(), (s.site / "sub").string()}).status, 0);
    EXPECT_EQ(linesOf(cli({"--list-runs"}).out).size(), 1u);
    ASSERT_NE(contents(s.site), before);

    ASSERT_EQ(cli({"--undo"}).status, 0);
    EXPECT_EQ(contents(s.site), before);
}

TEST_F(cli_journal, a_page_changed_since_the_run_is_left_as_it_is) {
    ASSERT_EQ(cli({"-d", "1", "old", "new", site()}).status, 0);
    // The page no longer holds what the run wrote, so putting the old text back would lose the
    // later edit.
    writeFile(s.site / "a.htm", "edited later\n");

    const Outcome undone = cli({"--undo", "1"});

    // Status 0 although a page was skipped: one page put back is enough. With a run number given,
    // the line that starts with "Undoing run" is not printed.
    EXPECT_EQ(undone.status, 0) << undone.err;
    EXPECT_EQ(undone.out, "Undone: 1 page put back as it was.\n");
    EXPECT_EQ(readFile(s.site / "a.htm"), "edited later\n");
    EXPECT_EQ(readFile(s.site / "sub/b.htm"), "x old");
    EXPECT_EQ(undone.err, "wendrix-cli: This page was changed after the run, so it was left "
                          "as it is:\n" +
                              (s.site / "a.htm").string() + "\n");
}

// Two runs over the same page: undoing the earlier first puts nothing back and must leave
// it undoable, so that it can be undone after the later one.
TEST_F(cli_journal, an_undo_that_puts_nothing_back_leaves_the_run_to_be_undone_later) {
    ASSERT_EQ(cli({"old", "mid", site()}).status, 0);
    ASSERT_EQ(cli({"mid", "new", site()}).status, 0);

    // Run 1 wrote "mid", but a.htm now holds "new" from run 2, so to this undo the page counts as
    // changed since.
    const Outcome early = cli({"--undo", "1"});
    EXPECT_EQ(early.status, 1) << early.err;
    EXPECT_EQ(early.out, "");
    EXPECT_TRUE(early.err.starts_with("wendrix-cli: No page of run 1 could be put back"))
        << early.err;
    EXPECT_EQ(readFile(s.site / "a.htm"), "new\r\nnew\n");
    // The list starts with the oldest run, so the first line is run 1. It must not be marked as
    // undone, or the later try would be refused.
    EXPECT_FALSE(linesOf(cli({"--list-runs"}).out).at(0).ends_with("undone"));

    // Undoing run 2 brings back "mid", the very text that run 1 wrote, and that makes run 1
    // undoable.
    ASSERT_EQ(cli({"--undo", "2"}).status, 0);
    EXPECT_EQ(readFile(s.site / "a.htm"), "mid\r\nmid\n");
    const Outcome late = cli({"--undo", "1"});
    EXPECT_EQ(late.status, 0) << late.err;
    EXPECT_EQ(contents(s.site), journalTree);
    EXPECT_TRUE(linesOf(cli({"--list-runs"}).out).at(0).ends_with(", undone"));
}

// --undo without a number steps back as an editor's undo does: a run at a time, over a run
// whose undo put nothing back, naming each before it works; --undo RUN takes that run alone.
TEST_F(cli_journal, undo_without_a_number_steps_back_a_run_at_a_time) {
    writeFile(s.site / "d.htm", "d old\n");
    // Makes runs 1, 2 and 3, each of a single page, in the order a, sub/b, d.
    for (const char* page : {"a", "sub/b", "d"})
        ASSERT_EQ(cli({"old", "new", (s.site / (std::string(page) + ".htm")).string()}).status, 0);
    // Blocks the undo of run 3, the latest, so that stepping back has a run to pass over.
    writeFile(s.site / "d.htm", "d edited\n");
    // The runs were given a file and not a directory, so the message names the directory that
    // holds the page.
    const auto undoing = [&](int run, const std::string& page) {
        return "Undoing run " + std::to_string(run) + ", which changed 1 page in " +
               (s.site / page).parent_path().string() + ".\n";
    };
    const std::string stays = "wendrix-cli: No page of run 3 could be put back, so the run stays "
                              "as it was and can be undone later.";
    // The steps share one journal and must stay in this order. The first tries run 3 and fails,
    // and asking for 3 by number tries it again. The next plain undo passes over 3 and takes run
    // 2, the quiet one takes run 1, and the last finds nothing left.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string err; // its first line
    } steps[] = {
        {{"--undo"}, 1, undoing(3, "d.htm"), stays},
        {{"--undo", "3"}, 1, "", stays},
        {{"--undo"}, 0, undoing(2, "sub/b.htm") + "Undone: 1 page put back as it was.\n", ""},
        {{"--undo", "2"}, 1, "", "wendrix-cli: Run 2 has been undone already."},
        {{"-q", "--undo"}, 0, "", ""},
        {{"--undo"},
         1,
         "",
         "wendrix-cli: No run is left to undo: each run in the journal has been undone, or put "
         "no page back when it was last undone."},
    };
    for (const auto& step : steps) {
        const Outcome undone = cli(step.args);
        SCOPED_TRACE(step.args.back());
        EXPECT_EQ(undone.status, step.status) << undone.err;
        EXPECT_EQ(undone.out, step.out);
        // Compares the first line only, since the names of pages may follow it. With no line end,
        // find gives npos and substr returns the whole text, so an empty error output compares as
        // empty.
        EXPECT_EQ(undone.err.substr(0, undone.err.find('\n')), step.err);
    }
    // The pages of runs 1 and 2 are back as planted, while d.htm keeps the later edit.
    Tree undone = journalTree;
    undone["d.htm"] = "d edited\n";
    EXPECT_EQ(contents(s.site), undone);
}

// Counts entries whose name starts with a dot, at any depth. The planted pages have no such names,
// so the copies a run makes beside them are what is counted. The root must exist, or the iterator
// throws.
std::size_t hiddenFilesUnder(const std::filesystem::path& root) {
    std::size_t hidden = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        hidden += entry.path().filename().string().starts_with(".") ? 1 : 0;
    return hidden;
}

// Killed while a directory's copies wait for their batch, a run leaves them; the next
// --list-runs removes them and says how many, whether the run kept a journal or not, and
// the listing of the runs for the shells' completion does not.
TEST(cli_journal_kill, list_runs_removes_the_copies_a_killed_run_left) {
    struct Case {
        const char* what;
        std::vector<std::string> options;
        std::string leftBy;
    };
    for (const Case& c : {Case{"journalled", {}, "run 1"},
                          Case{"without a journal", {"--no-journal"}, "a run without a journal"}}) {
        SCOPED_TRACE(c.what);
        CliSite s;
        writeFile(s.site / "a.htm", "old\n"); // saved, and printed, first
        // So many pages give the kill time to land while their copies are still waiting.
        for (int i = 0; i < 3000; ++i)
            writeFile(s.site / "many" / ('p' + std::to_string(i) + ".htm"),
                      "old " + std::to_string(i));
        // Only this session carries the kill. The later commands take a fresh one from the site
        // and run to their end.
        Session session = s.session();
        bool killed = false;
        // Called with the process's id when output arrives, the first being the line for a.htm. It
        // polls up to 2000 times with half a millisecond between, about a second, for the first
        // hidden copy and then kills the run. Once killed is set, further calls do nothing.
        session.onOutput = [&](pid_t pid, const std::string&) {
            // Once the second directory's copies begin.
            for (int wait = 0; !killed && wait < 2000 && hiddenFilesUnder(s.site / "many") == 0;
                 ++wait)
                ::usleep(500);
            if (!killed)
                killed = ::kill(pid, SIGKILL) == 0;
        };
        std::vector<std::string> args = c.options;
        for (const char* arg : {"-d", "1", "old", "new"})
            args.emplace_back(arg);
        args.push_back(s.site.string());
        // 128 plus the signal number, 137 for SIGKILL, shows that the run was killed and did not
        // end by itself.
        ASSERT_EQ(runCli(args, session).status, 128 + SIGKILL);
        // How many copies are left depends on when the signal struck, so the expected message is
        // built from this count.
        const std::size_t left = hiddenFilesUnder(s.site);
        if (left == 0)
            GTEST_SKIP() << "the run had saved its pages before the kill reached it";

        // The shells' listing of the runs for a Tab leaves them: it changes nothing.
        EXPECT_EQ(runCli({"--complete-runs", "fish"}, s.session()).status, 0);
        EXPECT_EQ(hiddenFilesUnder(s.site), left);

        const Outcome listed = runCli({"--list-runs"}, s.session());
        EXPECT_EQ(listed.status, 0);
        EXPECT_EQ(listed.err.substr(0, listed.err.find('\n') + 1),
                  "wendrix-cli: Removed " + std::to_string(left) +
                      (left == 1 ? " copy" : " copies") + " left beside the pages by " + c.leftBy +
                      ", which was ended before it could finish.\n");
        EXPECT_EQ(hiddenFilesUnder(s.site), 0u);
    }
}

struct NoRunCase {
    const char* name;
    friend void PrintTo(const NoRunCase& c, std::ostream* out) { *out << c.name; }
    std::vector<std::string> run; // before the undo; empty: none
    std::vector<std::string> undo;
    int status;
    std::string says;
};

// The second base adds the parameter to a fixture that has none, so these cases get the same
// planted site and helpers.
class cli_journal_none : public cli_journal, public ::testing::WithParamInterface<NoRunCase> {};

TEST_P(cli_journal_none, there_is_nothing_to_undo) {
    const NoRunCase& c = GetParam();
    if (!c.run.empty()) {
        std::vector<std::string> args = c.run;
        // The path is added here because the site exists only once the test runs, while the table
        // of cases is built before.
        args.push_back(site());
        cli(args);
    }
    // Taken after the run and not before it: where that run changed pages without a journal, the
    // undo must leave those changes in place.
    const Tree before = contents(s.site);

    const Outcome undone = cli(c.undo);

    EXPECT_EQ(undone.status, c.status);
    EXPECT_EQ(undone.err, "wendrix-cli: " + c.says + "\n");
    EXPECT_EQ(contents(s.site), before);
}

// An undo with nothing to take back gives status 1, a number the journal does not hold gives 2.
// For the latter a real run comes first, so the journal has a run 1 but no run 7.
INSTANTIATE_TEST_SUITE_P(
    cases, cli_journal_none,
    ::testing::Values(
        NoRunCase{"empty_journal", {}, {"--undo"}, 1, "There is no run to undo."},
        NoRunCase{"run_without_journal",
                  {"--no-journal", "old", "new"},
                  {"--undo"},
                  1,
                  "There is no run to undo."},
        NoRunCase{"dry_run", {"-n", "old", "new"}, {"--undo"}, 1, "There is no run to undo."},
        NoRunCase{"nothing_replaced", {"absent", "new"}, {"--undo"}, 1, "There is no run to undo."},
        NoRunCase{"no_such_run",
                  {"old", "new"},
                  {"--undo", "7"},
                  2,
                  "There is no run 7 in the journal."}),
    [](const auto& info) { return std::string(info.param.name); });

// The runs beyond the journal's 20 go once the run that pushed them out has ended, by a
// process of its own: the oldest is gone, and the 20 latest stay.
TEST_F(cli_journal, the_oldest_run_goes_after_the_run_that_pushed_it_out) {
    // The direction alternates so that each run finds something to replace: a run that replaces
    // nothing is not kept in the journal, and the count would fall short of 21.
    for (int run = 0; run < 21; ++run)
        ASSERT_EQ(cli(run % 2 == 0 ? std::vector<std::string>{"old", "new", site()}
                                   : std::vector<std::string>{"new", "old", site()})
                      .status,
                  0)
            << run;
    std::vector<std::string> listed;
    // The trimming is done by another process, so the list is polled for up to about five seconds,
    // 100 times 50 ms, and the loop ends as soon as it is short enough.
    for (int wait = 0; wait < 100; ++wait) {
        listed = linesOf(cli({"--list-runs"}).out);
        if (listed.size() <= 20)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(listed.size(), 20u);
    // Runs keep their numbers when older ones go: run 1 is dropped and the list reads 2 to 21.
    EXPECT_TRUE(listed.front().starts_with("2  ")) << listed.front();
    EXPECT_TRUE(listed.back().starts_with("21  ")) << listed.back();
    EXPECT_EQ(cli({"--undo"}).status, 0) << "the latest run is whole";
}

} // namespace
} // namespace wendrix::testing
