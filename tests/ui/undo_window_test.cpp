/*
 * Drives the undo action through the main window and judges it by the pages left on disk. A test
 * writes pages under the site directory, queues the dialogs it expects together with their
 * answers, and only then triggers a menu action, because the dialogs come up while the action
 * runs. Undo asks about a numbered run first, then reports how many pages it restored and which it
 * left alone because they had changed. The files are read back straight after the trigger.
 */
#include "WindowFixture.h"

#include "wendrix/fs/PosixFileOps.h"
#include "wendrix/journal/RunHistory.h"
#include "wendrix/journal/StatePaths.h"
#include "wendrix/seam/JournalMessages.h"
#include "wendrix/seam/Messages.h"

#include <QAction>
#include <QMenu>
#include <filesystem>
#include <sys/stat.h>

namespace wendrix::testing {
namespace {

class undo_window : public WindowFixture {
protected:
    // Replaces "old" by "new" in the start directory through the window.
    ui::MainWindow& startAndRun(std::int64_t replacements) {
        ui::MainWindow& form = start();
        type(findBox(form, "searchBox"), "old");
        type(findBox(form, "replaceBox"), "new");
        // The report is queued before the trigger, since the run shows it before trigger()
        // returns.
        dialogs.expectMessage(messages::passReport(replacements), Buttons::Ok, Answer::Ok);
        findAction(form, "runAction")->trigger();
        return form;
    }
    // Here pages counts files, not replacements: a run with 3 replacements in 2 files is asked
    // about as 2 pages. Run numbers start at 1.
    void expectUndoQuestion(int run, std::int64_t pages, Answer answer) {
        dialogs.expectMessage(messages::undoQuestion(run, pages, site.str()),
                              Buttons::OkCancelQuestion, answer);
    }
};

TEST_F(undo_window, sits_in_the_file_menu_above_exit_in_both_languages) {
    ui::MainWindow& form = start();
    const QList<QAction*> items = findControl<QMenu>(form, "fileMenu")->actions();
    QAction* undoItem = findAction(form, "undoAction");
    // indexOf gives -1 for a missing action, and -1 + 1 would match an exit action at index 0, so
    // the next check has to stop the test first. Separators are actions too, so undo + 1 also
    // means that none stands between the two.
    const auto undo = items.indexOf(undoItem);
    ASSERT_GE(undo, 0);
    EXPECT_EQ(items.indexOf(findAction(form, "exitAction")), undo + 1);
    EXPECT_EQ(undoItem->text(), "&Undo last run");
    findAction(form, "dutchAction")->trigger();
    EXPECT_EQ(undoItem->text(), "&Laatste wijziging ongedaan maken");
}

TEST_F(undo_window, puts_back_every_page_of_the_last_run_once) {
    // Two matches in a.htm and one in b.htm make the 3 replacements. The differing line ends show
    // that undo brings back the exact bytes.
    const std::string crlf = "<a href=\"old\">\r\nold\r\n", lf = "old\nplain\n";
    writeFile(site / "a.htm", crlf);
    writeFile(site / "b.htm", lf);
    ::chmod((site / "b.htm").c_str(), 0640);
    ui::MainWindow& form = startAndRun(3);
    // Without this check, a run that wrote nothing would let the later comparisons with the old
    // text pass.
    ASSERT_EQ(readFile(site / "b.htm"), "new\nplain\n");

    expectUndoQuestion(1, 2, Answer::Ok);
    dialogs.expectMessage(messages::pagesRestored(2), Buttons::Ok, Answer::Ok);
    findAction(form, "undoAction")->trigger();

    EXPECT_EQ(readFile(site / "a.htm"), crlf);
    EXPECT_EQ(readFile(site / "b.htm"), lf);
    struct stat info {};
    ASSERT_EQ(::stat((site / "b.htm").c_str(), &info), 0);
    // The mask drops the file type bits from st_mode and keeps the permission, setuid, setgid and
    // sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    dialogs.expectMessage(messages::noRunLeftToUndo(), Buttons::Ok, Answer::Ok);
    findAction(form, "undoAction")->trigger();
    EXPECT_EQ(readFile(site / "a.htm"), crlf);
}

// As an editor's undo steps back: each click takes the run before the last one it undid,
// and steps over a run whose undo put nothing back, naming the run it asks about.
TEST_F(undo_window, each_click_steps_back_a_run_and_over_one_that_put_nothing_back) {
    writeFile(site / "a.htm", "a old\n");
    writeFile(site / "b.htm", "b old\n");
    writeFile(site / "c.htm", "c old\n");
    ui::MainWindow& form = start();
    // Runs 1, 2 and 3 change c, b and a in that order, and each search text matches a single page.
    // The edit below therefore spoils run 3 alone, the first one undo takes.
    for (const char* page : {"c", "b", "a"}) {
        type(findBox(form, "searchBox"), QString(page) + " old");
        type(findBox(form, "replaceBox"), QString(page) + " new");
        dialogs.expectMessage(messages::passReport(1), Buttons::Ok, Answer::Ok);
        findAction(form, "runAction")->trigger();
    }
    writeFile(site / "a.htm", "edited after run 3\n");

    expectUndoQuestion(3, 1, Answer::Ok);
    dialogs.expectMessage(messages::nothingPutBack(3), Buttons::Ok, Answer::Ok)
        .expectMessage(messages::changedSinceRun({(site / "a.htm").string()}), Buttons::Ok,
                       Answer::Ok);
    findAction(form, "undoAction")->trigger();
    // Run 3 restored nothing, yet the next click goes on to run 2 and then run 1 instead of asking
    // about 3 again.
    for (const auto& [run, page] : {std::pair{2, "b"}, std::pair{1, "c"}}) {
        expectUndoQuestion(run, 1, Answer::Ok);
        dialogs.expectMessage(messages::pagesRestored(1), Buttons::Ok, Answer::Ok);
        findAction(form, "undoAction")->trigger();
        EXPECT_EQ(readFile(site / (std::string(page) + ".htm")), std::string(page) + " old\n");
    }
    dialogs.expectMessage(messages::noRunLeftToUndo(), Buttons::Ok, Answer::Ok);
    findAction(form, "undoAction")->trigger();
    EXPECT_EQ(readFile(site / "a.htm"), "edited after run 3\n");
}

// Runs one after the other in one window go on while the earlier ones still drop the
// oldest runs of the journal: past its count of runs it keeps the latest, none twice or
// half, and the last run is the one undone.
TEST_F(undo_window, runs_past_the_journals_count_keep_the_latest_and_undo_the_last) {
    writeFile(site / "a.htm", "old\n");
    writeFile(site / "b.htm", "plain old\n");
    ui::MainWindow& form = start();
    const std::size_t runs = JournalLimits{}.runs + 3;
    for (std::size_t i = 0; i < runs; ++i) {
        // Even passes turn old into new and odd ones turn it back, so each run finds one match in
        // both pages and gets recorded.
        const bool back = i % 2 == 1;
        type(findBox(form, "searchBox"), back ? "new" : "old");
        type(findBox(form, "replaceBox"), back ? "old" : "new");
        dialogs.expectMessage(messages::passReport(2), Buttons::Ok, Answer::Ok);
        findAction(form, "runAction")->trigger();
    }
    // The last index, runs - 1, must be even for this, which holds only while the journal's limit
    // is an even number.
    ASSERT_EQ(readFile(site / "a.htm"), "new\n"); // an odd count of runs
    expectUndoQuestion(static_cast<int>(runs), 2, Answer::Ok);
    dialogs.expectMessage(messages::pagesRestored(2), Buttons::Ok, Answer::Ok);
    findAction(form, "undoAction")->trigger();
    EXPECT_EQ(readFile(site / "a.htm"), "old\n");
    EXPECT_EQ(readFile(site / "b.htm"), "plain old\n");
    window.reset(); // its end waits for the dropping still going on

    PosixFileOps files;
    const std::vector<RunRecord> kept = listRuns(files, runsDirectory());
    ASSERT_EQ(kept.size(), JournalLimits{}.runs);
    // The list runs from oldest to newest. With 3 runs more than the limit, numbers 1 to 3 are
    // gone, so kept[0] is run 4 and the last entry is the run just undone, which stays in the
    // journal marked as such.
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(kept[i].number, static_cast<int>(runs - kept.size() + i + 1));
    EXPECT_TRUE(kept.back().undone);
}

TEST_F(undo_window, leaves_a_page_changed_since_and_lists_it) {
    writeFile(site / "a.htm", "old\n");
    writeFile(site / "b.htm", "old\n");
    ui::MainWindow& form = startAndRun(2);
    writeFile(site / "b.htm", "edited after the run\n");

    // The question counts the 2 pages the run changed; the report after it counts only the 1 put
    // back.
    expectUndoQuestion(1, 2, Answer::Ok);
    dialogs.expectMessage(messages::pagesRestored(1), Buttons::Ok, Answer::Ok)
        .expectMessage(messages::changedSinceRun({(site / "b.htm").string()}), Buttons::Ok,
                       Answer::Ok);
    findAction(form, "undoAction")->trigger();

    EXPECT_EQ(readFile(site / "a.htm"), "old\n");
    EXPECT_EQ(readFile(site / "b.htm"), "edited after the run\n");
}

TEST_F(undo_window, cancel_or_no_run_changes_nothing) {
    ui::MainWindow& form = start();
    // An empty journal has its own message, distinct from the one shown once the recorded runs
    // have all been undone.
    dialogs.expectMessage(messages::nothingToUndo(), Buttons::Ok, Answer::Ok);
    findAction(form, "undoAction")->trigger();

    writeFile(site / "a.htm", "old\n");
    type(findBox(form, "searchBox"), "old");
    type(findBox(form, "replaceBox"), "new");
    dialogs.expectMessage(messages::passReport(1), Buttons::Ok, Answer::Ok);
    findAction(form, "runAction")->trigger();
    // The run is still number 1, so the undo click before it used up no number.
    expectUndoQuestion(1, 1, Answer::Cancel);
    findAction(form, "undoAction")->trigger();
    EXPECT_EQ(readFile(site / "a.htm"), "new\n");
}

} // namespace
} // namespace wendrix::testing
