// File > Undo a run...: the list of the journal's runs, and undoing the one chosen.
#include "BoxAnswerer.h"
#include "WindowFixture.h"

#include "support/Catalogue.h"
#include "wendrix/journal/JournalFolders.h"
#include "wendrix/seam/JournalMessages.h"
#include "wendrix/seam/Messages.h"
#include "wendrix/ui/RunListDialog.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace wendrix::testing {
namespace {

// Every record has 3 pages, so pagesUndone picks the state: 0 is not undone, 1 partly, 3 wholly.
// The start time grows with the number, so a higher number is also a later run.
RunRecord record(int number, bool finished, std::int64_t pagesUndone) {
    RunRecord run;
    run.number = number;
    run.startedAt = 1766000000 + number;
    run.description = {"/srv/site" + std::to_string(number), "old " + std::to_string(number),
                       "new \xc3\xa9"};
    run.pages = 3;
    run.replacements = 7;
    run.finished = finished;
    run.pagesUndone = pagesUndone;
    // Derived rather than passed, so that the flag and the count cannot contradict each other: 3
    // of 3 gives true, 1 of 3 false.
    run.undone = pagesUndone == run.pages;
    return run;
}

// Needs an item in every cell of the row, because the pointer from the table is used unchecked.
std::vector<QString> rowOf(const ui::RunListDialog& list, int row) {
    std::vector<QString> cells;
    for (int column = 0; column < list.table()->columnCount(); ++column)
        cells.push_back(list.table()->item(row, column)->text());
    return cells;
}

class run_list_window : public WindowFixture {
protected:
    // Does a whole run without confirmation, so the report with its count is the one box to
    // script. It has to be scripted before the trigger, which runs to the end.
    ui::MainWindow& runThrough(ui::MainWindow& form, const QString& search, const QString& replace,
                               std::int64_t replacements) {
        type(findBox(form, "searchBox"), search);
        type(findBox(form, "replaceBox"), replace);
        dialogs.expectMessage(messages::passReport(replacements), Buttons::Ok, Answer::Ok);
        findAction(form, "runAction")->trigger();
        return form;
    }
    // Opens the list, chooses row and presses Undo.
    void undoRow(ui::MainWindow& form, int row) {
        // The answerer has to exist before the trigger, which shows the list and returns only when
        // it is dealt with. The messages that follow the undo go to the scripted dialogs, so
        // callers script those first.
        BoxAnswerer answerer([row](QWidget* shown) {
            auto* list = qobject_cast<ui::RunListDialog*>(shown);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->palette(), QApplication::palette()) << "not the window's red";
            list->table()->selectRow(row);
            list->undoButton()->click();
        });
        findAction(form, "undoRunAction")->trigger();
    }
};

TEST_F(run_list_window, sits_above_undo_last_run_in_both_languages) {
    ui::MainWindow& form = start();
    const QList<QAction*> items = findControl<QMenu>(form, "fileMenu")->actions();
    QAction* undoRunItem = findAction(form, "undoRunAction");
    // Directly above, with no separator or other item between the two.
    EXPECT_EQ(items.indexOf(undoRunItem) + 1, items.indexOf(findAction(form, "undoAction")));
    EXPECT_EQ(undoRunItem->text(), "Undo a &run\u2026");
    findAction(form, "dutchAction")->trigger();
    EXPECT_EQ(undoRunItem->text(), "Een &run ongedaan maken\u2026");
}

TEST_F(run_list_window, lists_the_runs_newest_first_with_what_each_did) {
    // The records are given in the order 1, 3, 2, so neither keeping nor reversing that order
    // would pass. The rows must come out as 3, 2, 1.
    const ui::RunListDialog list({record(1, true, 0), record(3, true, 3), record(2, false, 1)});
    ASSERT_EQ(list.table()->rowCount(), 3);
    // The expected date is made from the same second, 1766000000 + 3, in local time, so the check
    // does not depend on the time zone of the machine.
    EXPECT_EQ(rowOf(list, 0),
              (std::vector<QString>{
                  "3", QDateTime::fromSecsSinceEpoch(1766000003).toString("yyyy-MM-dd HH:mm:ss"),
                  "/srv/site3", "old 3", "new \u00e9", "3", "undone"}));
    // Three pages changed, one of them put back.
    EXPECT_EQ(rowOf(list, 1)[5], "3 (1)");
    // Run 2 is also unfinished, but a partial undo takes precedence in the state. An unfinished
    // run with nothing undone reads "ended mid-way", as the test of the language shows.
    EXPECT_EQ(rowOf(list, 1)[6], "partly undone");
    EXPECT_EQ(rowOf(list, 2)[6], "done");

    // The newest is selected, but undone already: it cannot be chosen.
    EXPECT_FALSE(list.chosenRun());
    EXPECT_FALSE(list.undoButton()->isEnabled());
    list.table()->selectRow(1);
    // This is the number of the run, not the row: row 1 holds run 2.
    EXPECT_EQ(list.chosenRun(), 2);
    EXPECT_TRUE(list.undoButton()->isEnabled());

    EXPECT_EQ(list.palette(), QApplication::palette()) << "the desktop's colours";
    // Only direct children are held to this, since the table has inner widgets of Qt's own making.
    // The buttons are looked for at every depth.
    for (const QWidget* control : list.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_FALSE(control->objectName().isEmpty()) << control->metaObject()->className();
    for (const QPushButton* button : list.findChildren<QPushButton*>())
        EXPECT_FALSE(button->objectName().isEmpty()) << button->text().toStdString();
}

TEST_F(run_list_window, speaks_the_language_of_the_window) {
    const ShownTexts dutch(true);
    // Set before the list is built, so that its texts are made in Dutch.
    const ScopedLanguage language("nl");
    const ui::RunListDialog list({record(4, false, 0)});
    EXPECT_EQ(list.windowTitle().toStdString(), dutch("Undo a run"));
    EXPECT_EQ(list.table()->horizontalHeaderItem(6)->text().toStdString(), dutch("State"));
    EXPECT_EQ(rowOf(list, 0)[6].toStdString(), dutch("ended mid-way"));
    EXPECT_EQ(list.undoButton()->text().toStdString(), dutch("&Undo"));
    EXPECT_EQ(list.closeButton()->text().toStdString(), dutch("&Close"));
}

// Two runs over one page: the earlier undone first puts nothing back and stays undoable;
// after the later one is undone, it can be.
TEST_F(run_list_window, undoes_the_run_chosen_and_leaves_one_with_nothing_put_back_as_it_was) {
    writeFile(site / "a.htm", "old\n");
    ui::MainWindow& form = start();
    runThrough(form, "old", "mid", 1);
    runThrough(form, "mid", "new", 1);

    // The page went from "old" to "mid" to "new". Row 1 is the first run, which left "mid"; the
    // page now holds "new", so it counts as changed since and is left alone.
    dialogs.expectMessage(messages::nothingPutBack(1), Buttons::Ok, Answer::Ok)
        .expectMessage(messages::changedSinceRun({(site / "a.htm").string()}), Buttons::Ok,
                       Answer::Ok);
    undoRow(form, 1); // the rows are newest first
    EXPECT_EQ(readFile(site / "a.htm"), "new\n");

    // The second run left "new", which is what the page still holds, so it goes back to "mid".
    dialogs.expectMessage(messages::pagesRestored(1), Buttons::Ok, Answer::Ok);
    undoRow(form, 0);
    EXPECT_EQ(readFile(site / "a.htm"), "mid\n");

    // The page holds "mid" again, just as the first run left it, so the same row that was refused
    // before now works. The refusal must not have marked the run as undone.
    dialogs.expectMessage(messages::pagesRestored(1), Buttons::Ok, Answer::Ok);
    undoRow(form, 1);
    EXPECT_EQ(readFile(site / "a.htm"), "old\n");
}

TEST_F(run_list_window, closing_the_list_or_an_empty_journal_changes_nothing) {
    ui::MainWindow& form = start();
    // With no run in the journal a message comes instead of the list, so no answerer is needed
    // here.
    dialogs.expectMessage(messages::nothingToUndo(), Buttons::Ok, Answer::Ok);
    findAction(form, "undoRunAction")->trigger();

    writeFile(site / "a.htm", "old\n");
    runThrough(form, "old", "new", 1);
    {
        BoxAnswerer answerer([](QWidget* shown) {
            auto* list = qobject_cast<ui::RunListDialog*>(shown);
            ASSERT_NE(list, nullptr);
            list->closeButton()->click();
        });
        findAction(form, "undoRunAction")->trigger();
    }
    EXPECT_EQ(readFile(site / "a.htm"), "new\n");
}

// A journal folder that others may change is not used: the run and both undo items say so
// in a box, and no page changes.
TEST_F(run_list_window, a_journal_folder_open_to_others_is_refused_in_a_box) {
    writeFile(site / "a.htm", "old\n");
    const std::filesystem::path folder = state / "wendrix";
    std::filesystem::create_directories(folder / "runs");
    // Sets the mode exactly, whatever the umask made of it. With 0755 others can read and enter
    // but not write, and that is already enough for the refusal.
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    // The test made the folder itself, so its owner is the user the process runs as.
    const std::string refused = messages::journalFolderRefused(
        folder.string(), userName(::geteuid()), messages::folderOpenToOthers());
    ui::MainWindow& form = start();
    type(findBox(form, "searchBox"), "old");
    type(findBox(form, "replaceBox"), "new");
    dialogs.expectMessage(refused, Buttons::Ok, Answer::Ok);
    findAction(form, "runAction")->trigger();
    EXPECT_EQ(readFile(site / "a.htm"), "old\n");

    // One refusal for each of the two undo items; the second must not open the list.
    dialogs.expectMessage(refused, Buttons::Ok, Answer::Ok)
        .expectMessage(refused, Buttons::Ok, Answer::Ok);
    findAction(form, "undoAction")->trigger();
    findAction(form, "undoRunAction")->trigger();
}

} // namespace
} // namespace wendrix::testing
