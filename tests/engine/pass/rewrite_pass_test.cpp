/*
 * Runs the replacing pass over small pages in a scratch site directory and checks the bytes left
 * on disk, the backups in TEMP, the messages shown, the observer's events and the totals. A test
 * writes its pages, sets options in the shared state and queues the expected messages with their
 * answers, all before it calls runPass, because the pass reads the files and asks its questions
 * while it runs. Unless a test sets other texts, OLD is sought in any letter case and new takes
 * its place. Exact listings of both directories show that no working copy stays behind.
 */
#include "RewritePassFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

// With a file outside TEMP that a link in TEMP points at, which the pass must not write.
class rewrite_pass : public RewritePassFixture {
protected:
    // Puts the target in the site and the link wherever the test wants a trap. A write that
    // followed the link would alter victim.txt, so comparing victim() with victimText afterwards
    // reveals it.
    void linkToVictim(const fs::path& link) {
        writeFile(site / "victim.txt", victimText);
        fs::create_symlink(site / "victim.txt", link);
    }
    std::string victim() const { return readFile(site / "victim.txt"); }
    static constexpr const char* victimText = "not to be written";
};

// One page's bytes before and after the pass. Where the two are equal, the pass must find nothing
// to change.
struct ContentCase {
    const char* name;
    // Tests are named by the case, not by a dump of its bytes.
    friend void PrintTo(const ContentCase& c, std::ostream* out) { *out << c.name; }
    std::string original;
    std::string rewritten;
};

// Long lines that straddle the read buffer's bounds, with occurrences at odd places.
ContentCase bigFile() {
    ContentCase c{"lines_across_buffer_bounds", {}, {}};
    for (int i = 0; i < 30000; ++i) {
        const std::string pad(static_cast<std::size_t>(i % 97), 'x');
        // Every third line has one occurrence and a bare LF, the others two and CRLF. That makes
        // 10000 + 2 * 20000 = 50000 replacements, with mixed line ends that must survive as they
        // are.
        c.original += pad + "old" + pad + (i % 3 == 0 ? "\n" : "Old\r\n");
        c.rewritten += pad + "new" + pad + (i % 3 == 0 ? "\n" : "new\r\n");
    }
    return c;
}

// Both ways through the file: streamed without questions, and line by line for prompts.
class rewrite_pass_content : public RewritePassFixture,
                             public ::testing::WithParamInterface<std::tuple<ContentCase, bool>> {};

TEST_P(rewrite_pass_content, keeps_every_byte_but_the_replaced) {
    const auto& [c, confirmEach] = GetParam();
    // AgreeingDialogs accepts whatever is asked, so the confirming way has to end with the same
    // bytes as the way without questions.
    state.confirmEach = confirmEach;
    writeFile(site / "page.htm", c.original);
    AgreeingDialogs agreeing;

    runPass(posixFiles, agreeing);

    EXPECT_EQ(readFile(site / "page.htm"), c.rewritten);
    EXPECT_EQ(namesIn(site.path()), std::vector<std::string>{"page.htm"}) << "no copy left";
    EXPECT_TRUE(namesIn(temp.path()).empty());
}

// Seven contents times two modes give fourteen tests. Stray CRs, blank lines, a missing final LF
// and an empty page are there because a line-wise reader could easily normalise or drop them.
INSTANTIATE_TEST_SUITE_P(
    files, rewrite_pass_content,
    ::testing::Combine(
        ::testing::Values(ContentCase{"crlf", "a old b\r\nOLD\r\n", "a new b\r\nnew\r\n"},
                          ContentCase{"lf_only", "old\n\nx\n", "new\n\nx\n"},
                          ContentCase{"last_line_without_lf", "old\r\nlast Old", "new\r\nlast new"},
                          ContentCase{"first_change_late", "x\r\n\r\ny\n\r\rz old",
                                      "x\r\n\r\ny\n\r\rz new"},
                          ContentCase{"no_occurrence", "x\r\n\r\ny\n\r\rz", "x\r\n\r\ny\n\r\rz"},
                          ContentCase{"empty", "", ""}, bigFile()),
        ::testing::Bool()),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores and must differ, so the mode is
        // appended: "crlf_confirming" and "crlf_at_once".
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "_confirming" : "_at_once");
    });

TEST_F(rewrite_pass, cancel_leaves_the_file_but_counts_its_changes) {
    // With all three options on, the order is fixed: the question for the occurrence, then the one
    // for saving, then the report. A backup is asked for too, yet TEMP must stay empty because the
    // page is not saved.
    state.confirmEach = state.keepBackup = state.reportWhenDone = true;
    writeFile(site / "page.htm", "first\r\nold\r\n");
    // The prompt shows the one line, not its neighbours.
    dialogs.expectMessage("line:\rold\r\r\r=>OLD<=  replace by  =>new<=\r"
                          "page.htm: occurrence 1 of 1 in this page, 1 of 1 on line 2\r",
                          Buttons::YesNoQuestion, Answer::Yes);
    dialogs.expectMessage(messages::saveQuestion(1, "page.htm"), Buttons::OkCancelQuestion,
                          Answer::Cancel);
    dialogs.expectMessage(messages::passReport(1), Buttons::Ok, Answer::Ok);

    runPass();

    EXPECT_EQ(readFile(site / "page.htm"), "first\r\nold\r\n");
    EXPECT_EQ(namesIn(site.path()), std::vector<std::string>{"page.htm"});
    EXPECT_TRUE(namesIn(temp.path()).empty());
    // The accepted change is counted as 1 even after Cancel, but the event lacks the "saved" that
    // a written page gets.
    EXPECT_EQ(observer.only({"done"}), std::vector<std::string>{"done 0 1"});
}

TEST_F(rewrite_pass, all_declined_saves_without_asking) {
    state.confirmEach = state.reportWhenDone = true;
    writeFile(site / "page.htm", "old\n");
    // Two CRs follow the text here, against three in the CRLF test, since a line's own CR is shown
    // as part of it and only the LF is left off.
    dialogs.expectMessage("line:\rold\r\r=>OLD<=  replace by  =>new<=\r"
                          "page.htm: occurrence 1 of 1 in this page, 1 of 1 on line 1\r",
                          Buttons::YesNoQuestion, Answer::No);

    runPass();

    EXPECT_EQ(readFile(site / "page.htm"), "old\n");
    // A declined occurrence does not count. With nothing accepted, neither a save question nor a
    // report is expected, although reports are on.
    EXPECT_EQ(state.changeCount, 0);
}

struct ReportCase {
    const char* name;
    // Tests are named by the case, not by a dump of its bytes.
    friend void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.name; }
    bool reportWhenDone;
    // Text of both pages, not just the second: a.htm holds it once and b.html twice. With "old
    // old\n" the counts are 2 and 4, so the report says 6.
    std::string secondPage;
    std::vector<std::string> shown;
    // The observer's log in order: the directory with its pages, begin and done by page index,
    // done with its change count, and the directory's total at the end.
    std::vector<std::string> events;
};

class rewrite_pass_report : public RewritePassFixture,
                            public ::testing::WithParamInterface<ReportCase> {};

TEST_P(rewrite_pass_report, totals_the_pass) {
    const ReportCase& c = GetParam();
    state.reportWhenDone = c.reportWhenDone;
    writeFile(site / "a.htm", c.secondPage);
    writeFile(site / "b.html", c.secondPage + c.secondPage);
    for (const std::string& text : c.shown)
        dialogs.expectMessage(text, Buttons::Ok, Answer::Ok);

    runPass();

    EXPECT_EQ(observer.events, c.events);
    // The hourglass is set twice for these two pages and the default pointer comes back last,
    // whether or not anything changed.
    EXPECT_EQ(pointers.screen,
              (std::vector<Pointer>{Pointer::Hourglass, Pointer::Hourglass, Pointer::Default}));
}

// Changed pages are done only after both have begun, as their saving is held back to the end of
// the batch. Unchanged pages have nothing to save, so page 0 is done before page 1 begins.
INSTANTIATE_TEST_SUITE_P(
    options, rewrite_pass_report,
    ::testing::Values(ReportCase{"changes_reported",
                                 true,
                                 "old old\n",
                                 {messages::passReport(6)},
                                 {"pass . [a.htm b.html]", "begin 0", "begin 1", "done 0 2 saved",
                                  "done 1 4 saved", "end . 6"}},
                      ReportCase{"nothing_changed_no_report",
                                 true,
                                 "none\n",
                                 {},
                                 {"pass . [a.htm b.html]", "begin 0", "done 0 0", "begin 1",
                                  "done 1 0", "end . 0"}},
                      ReportCase{"report_off",
                                 false,
                                 "old\n",
                                 {},
                                 {"pass . [a.htm b.html]", "begin 0", "begin 1", "done 0 1 saved",
                                  "done 1 2 saved", "end . 3"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(rewrite_pass, empty_list_touches_nothing) {
    state.reportWhenDone = true;

    runPass();

    EXPECT_EQ(observer.events, (std::vector<std::string>{"pass . []", "end . 0"}));
    // Without pages there is no hourglass, only the reset to the default pointer. The directory
    // still counts as visited, and no report comes although it is switched on.
    EXPECT_EQ(pointers.screen, std::vector<Pointer>{Pointer::Default});
    EXPECT_TRUE(namesIn(temp.path()).empty());
    EXPECT_EQ(totals.directories, 1);
}

TEST_F(rewrite_pass, counts_past_sixteen_bits) {
    state.reportWhenDone = true;
    // 40000 is above 32767, the most a signed 16-bit counter holds, and all of it falls on a
    // single line. The digit zero replaces the letter, so the length stays the same.
    const std::string line(40000, 'o'), expected(40000, '0');
    writeFile(site / "page.htm", line + "\r\n");
    state.searchText = "O";
    state.replaceText = "0";
    dialogs.expectMessage(messages::passReport(40000), Buttons::Ok, Answer::Ok);

    runPass();

    EXPECT_EQ(readFile(site / "page.htm"), expected + "\r\n");
    EXPECT_EQ(totals.replacements, 40000);
    EXPECT_EQ(totals.pagesChanged, 1);
}

// Only a page that changes gets a backup; it replaces an older one of its name, and a
// link of that name is replaced, never written through.
TEST_F(rewrite_pass, backups_hold_the_originals_of_changed_pages) {
    state.keepBackup = true;
    writeFile(site / "a.htm", "old\r\n");
    writeFile(site / "b.htm", "old\r\n");
    writeFile(site / "c.htm", "nothing to change");
    // The three pages cover a plain file in the backup's place, a link in its place, and an older
    // backup that must survive because its page has no occurrence.
    writeFile(temp / "a.htm.kopie", "an older backup");
    linkToVictim(temp / "b.htm.kopie");
    writeFile(temp / "c.htm.kopie", "a useful older backup");

    runPass();

    EXPECT_EQ(readFile(site / "a.htm"), "new\r\n");
    EXPECT_EQ(readFile(temp / "a.htm.kopie"), "old\r\n");
    EXPECT_EQ(readFile(temp / "b.htm.kopie"), "old\r\n");
    EXPECT_FALSE(fs::is_symlink(temp / "b.htm.kopie"));
    EXPECT_EQ(victim(), victimText);
    EXPECT_EQ(readFile(temp / "c.htm.kopie"), "a useful older backup");
    EXPECT_EQ(namesIn(temp.path()),
              (std::vector<std::string>{"a.htm.kopie", "b.htm.kopie", "c.htm.kopie"}));
    // The mask takes in the setuid, setgid and sticky bits as well, so the mode must be exactly
    // owner read and write, whatever stood at that name before.
    for (const char* backup : {"a.htm.kopie", "b.htm.kopie"})
        EXPECT_EQ(statusOf(temp / backup).st_mode & 07777, 0600u) << backup;
}

TEST_F(rewrite_pass, keeps_permission_bits) {
    const mode_t modes[] = {0640, 0751, 0604, 02755};
    for (mode_t mode : modes) {
        // The mode goes into the name in decimal, so 0640 becomes page416.htm. The checking loop
        // builds the same name again.
        const fs::path page = site / ("page" + std::to_string(mode) + ".htm");
        writeFile(page, "old\n");
        // Set after writing, since creation is subject to the umask and a later write may clear
        // the setgid bit of 02755.
        ASSERT_EQ(chmod(page.c_str(), mode), 0);
    }

    runPass();

    for (mode_t mode : modes) {
        const fs::path page = site / ("page" + std::to_string(mode) + ".htm");
        EXPECT_EQ(statusOf(page).st_mode & 07777, mode) << page;
        EXPECT_EQ(readFile(page), "new\n");
    }
}

// The copy lies beside its page, so nothing of TEMP is read, written or replaced.
TEST_F(rewrite_pass, leaves_files_of_temp_alone) {
    writeFile(site / "page.htm", "old\n");
    writeFile(temp / "page.htm", "someone else's file");
    // Both names resemble ones a working copy of page.htm might take. The link must still be there
    // afterwards and its target unchanged.
    linkToVictim(temp / ".page.htm.");

    runPass();

    EXPECT_EQ(readFile(site / "page.htm"), "new\n");
    EXPECT_EQ(readFile(temp / "page.htm"), "someone else's file");
    EXPECT_EQ(victim(), victimText);
    EXPECT_EQ(namesIn(temp.path()), (std::vector<std::string>{".page.htm.", "page.htm"}));
}

TEST_F(rewrite_pass, dry_run_counts_and_writes_nothing) {
    state.dryRun = true;
    state.keepBackup = state.reportWhenDone = true;
    writeFile(site / "a.htm", "old old\n");
    writeFile(site / "b.htm", "none\n");
    // Equal bytes alone would not show that a page was swapped for an identical copy. The inode
    // number would change then, so it is compared too.
    const struct stat before = statusOf(site / "a.htm");
    dialogs.expectMessage(messages::passReport(2), Buttons::Ok, Answer::Ok);

    runPass();

    EXPECT_EQ(readFile(site / "a.htm"), "old old\n");
    EXPECT_EQ(statusOf(site / "a.htm").st_ino, before.st_ino);
    EXPECT_EQ(namesIn(site.path()), (std::vector<std::string>{"a.htm", "b.htm"}));
    EXPECT_TRUE(namesIn(temp.path()).empty());
    // A dry run counts what it would have done: a.htm is the one changed page with two
    // replacements, and the report gives the same 2.
    EXPECT_EQ(totals.pagesChanged, 1);
    EXPECT_EQ(totals.replacements, 2);
}

TEST_F(rewrite_pass, takes_the_pages_of_the_run_patterns) {
    // These take the place of the default patterns rather than adding to them: page.htm, which
    // other tests rewrite, keeps its "old" here.
    state.patterns = {"*.txt", "index.*"};
    for (const char* name : {"a.txt", "index.php", "page.htm"})
        writeFile(site / name, "old\n");

    runPass();

    EXPECT_EQ(readFile(site / "a.txt"), "new\n");
    EXPECT_EQ(readFile(site / "index.php"), "new\n");
    EXPECT_EQ(readFile(site / "page.htm"), "old\n");
}

} // namespace
} // namespace wendrix::testing
