// File > Preview...: the occurrences a run would replace, listed to be picked, and Replace
// checked, which runs exactly the picks and leaves alone a page changed in between.
#include "PreviewFixture.h"

#include "support/TempDir.h"
#include "wendrix/seam/Messages.h"
#include "wendrix/seam/PlanMessages.h"
#include "wendrix/ui/PreviewDialog.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <map>

namespace wendrix::testing {
namespace {

// Runs the preview from the menu item to the bytes on disk. Most tests write the pages first, open
// the dialog through the window, and work its tree, filter, boxes and buttons while it is up; the
// files are read again afterwards to show what was or was not written. The diff pane is held
// against the output of the command line program for the same search. Collecting and the diff pane
// finish in their own time, so the tests wait for a state or a changed text instead of reading at
// once. The last test needs no window and compares models filled with different numbers of
// threads.
class preview_window : public PreviewFixture {
protected:
    // The counts in the tests rest on these pages: three occurrences on two lines in a.htm, one in
    // b.htm and none in c.htm.
    ui::MainWindow& started() {
        writeFile(site.path() / "a.htm", "OLD one\nnothing\nOLD two OLD\n");
        writeFile(site.path() / "b.htm", "an OLD page\n");
        writeFile(site.path() / "c.htm", "nothing at all\n");
        return startSearching("OLD", "new");
    }

    // What wendrix-cli -n --diff prints for the same search, page by page.
    std::map<QString, QString> cliDiffs() const {
        QProcess cli;
        cli.start(WENDRIX_CLI_PATH, {"-n", "-q", "--diff", "OLD", "new", site.str().c_str()});
        EXPECT_TRUE(cli.waitForFinished(10000));
        const QString out = QString::fromUtf8(cli.readAllStandardOutput());
        std::map<QString, QString> pages;
        // Splitting takes the "--- a/" off the front of each page's diff, which leaves the path as
        // the first line of the part. That line becomes the key and the marker is put back on the
        // value, so "a.htm" leads to text starting "--- a/a.htm". It needs pages whose own text
        // does not hold the marker.
        const QStringList parts = out.split("--- a/", Qt::SkipEmptyParts);
        for (const QString& part : parts)
            pages[part.section('\n', 0, 0)] = "--- a/" + part;
        return pages;
    }

    // Runs the event loop until the pane's text differs from the given one, for two seconds at
    // most, and returns what it then holds. The caller must pass the text the pane has before the
    // update and expect a different one; an update to the same text would run out the time and
    // fail.
    static QString paneAfterChange(ui::PreviewDialog& dialog, const QString& before) {
        const bool changed =
            QTest::qWaitFor([&] { return dialog.diffPane()->toPlainText() != before; }, 2000);
        EXPECT_TRUE(changed) << "the pane kept " << before.toStdString();
        return dialog.diffPane()->toPlainText();
    }

    static Qt::CheckState checkOf(const QModelIndex& index) {
        return static_cast<Qt::CheckState>(index.data(Qt::CheckStateRole).toInt());
    }
};

TEST_F(preview_window, sits_in_the_file_menu_with_ctrl_p_in_both_languages_and_follows_action) {
    ui::MainWindow& form = start();
    QAction* item = findAction(form, "previewAction");
    const QList<QAction*> items = findControl<QMenu>(form, "fileMenu")->actions();
    EXPECT_LT(items.indexOf(item), items.indexOf(findAction(form, "undoAction")));
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(item->text(), "&Preview\u2026");
    EXPECT_FALSE(item->isEnabled()) << "Action starts disabled";
    // One character in the search box is enough to enable the item.
    type(findBox(form, "searchBox"), "x");
    EXPECT_TRUE(item->isEnabled());
    findAction(form, "dutchAction")->trigger();
    // The pointer was taken before the language changed, so the switch has to give the same action
    // a new text.
    EXPECT_EQ(item->text(), "&Voorbeeld\u2026");
}

TEST_F(preview_window, lists_pages_and_occurrences_checks_pages_and_filters_writing_nothing) {
    ui::MainWindow& form = started();
    preview(form, [&](ui::PreviewDialog& dialog) {
        EXPECT_EQ(dialog.palette(), QApplication::palette()) << "not the form's colours";
        const QAbstractItemModel* model = dialog.tree()->model();
        ASSERT_EQ(model->rowCount(), 2) << "c.htm has no occurrence";
        const QModelIndex a = pageRow(dialog, "a.htm");
        // On a page's row column 1 holds the number of its occurrences; on an occurrence's row it
        // holds the line as found.
        EXPECT_EQ(model->index(a.row(), 1).data().toString(), "3");
        ASSERT_EQ(model->rowCount(a), 3);
        const std::vector<std::array<QString, 3>> expected{
            {"line 1", "OLD one", "new one"},
            {"line 3", "OLD two OLD", "new two OLD"},
            {"line 3", "OLD two OLD", "OLD two new"},
        };
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                EXPECT_EQ(model->index(row, column, a).data().toString(),
                          expected[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)])
                    << row << "," << column;
        // The pieces are the text before the match, the match, and the text after it. This match
        // opens its line, so the first piece is empty.
        EXPECT_EQ(model->index(1, 1, a).data(ui::PiecesRole).toStringList(),
                  (QStringList{"", "OLD", " two OLD"}));
        EXPECT_EQ(dialog.totals()->text(), "2 pages, 4 occurrences, 4 checked");

        // A page's box clears and checks all of its occurrences; one occurrence makes it
        // partly checked.
        QAbstractItemModel* editable = dialog.tree()->model();
        editable->setData(a, Qt::Unchecked, Qt::CheckStateRole);
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(checkOf(model->index(row, 0, a)), Qt::Unchecked) << row;
        // Clearing a.htm takes its three from the four checked and leaves the one of b.htm. The
        // pages and occurrences listed stay counted.
        EXPECT_EQ(dialog.totals()->text(), "2 pages, 4 occurrences, 1 checked");
        editable->setData(model->index(2, 0, a), Qt::Checked, Qt::CheckStateRole);
        EXPECT_EQ(checkOf(a), Qt::PartiallyChecked);
        // Checking a partly checked page fills in the rest: from one of three occurrences back to
        // all three, which brings the total to four again.
        editable->setData(a, Qt::Checked, Qt::CheckStateRole);
        EXPECT_EQ(checkOf(a), Qt::Checked);
        EXPECT_EQ(dialog.totals()->text(), "2 pages, 4 occurrences, 4 checked");

        // The filter keeps pages by their path, and occurrences by their line.
        filterBy(dialog, "b.htm");
        ASSERT_EQ(model->rowCount(), 1);
        EXPECT_EQ(model->index(0, 0).data().toString(), "b.htm");
        // Only a.htm has "two" in a line, and its "OLD one" row goes, so two of its three
        // occurrences are left.
        filterBy(dialog, "two");
        ASSERT_EQ(model->rowCount(), 1);
        EXPECT_EQ(model->rowCount(model->index(0, 0)), 2);
        filterBy(dialog, "");
        EXPECT_EQ(model->rowCount(), 2);
    });
    EXPECT_EQ(readFile(site.path() / "a.htm"), "OLD one\nnothing\nOLD two OLD\n");
    EXPECT_EQ(readFile(site.path() / "b.htm"), "an OLD page\n");
}

TEST_F(preview_window, replace_checked_does_the_picks_and_leaves_a_page_changed_meanwhile) {
    ui::MainWindow& form = started();
    // Written before the preview collects, so d.htm is listed as a third page and shows that the
    // run goes on past the page it leaves alone.
    writeFile(site.path() / "d.htm", "OLD\n");
    preview(form, [&](ui::PreviewDialog& dialog) {
        QAbstractItemModel* model = dialog.tree()->model();
        const QModelIndex a = pageRow(dialog, "a.htm");
        model->setData(model->index(1, 0, a), Qt::Unchecked, Qt::CheckStateRole);
        // b.htm changes after the preview, in the same size.
        writeFile(site.path() / "b.htm", "an OLD PAGE\n");
        // Both messages are scripted ahead of the click that brings them up. Four of the five
        // occurrences are checked, and the one in b.htm is not replaced, which leaves two in a.htm
        // and one in d.htm: three.
        dialogs.expectMessage(messages::passReport(3), Buttons::Ok, Answer::Ok);
        dialogs.expectMessage(messages::changedSincePreview({(site.path() / "b.htm").string()}),
                              Buttons::Ok, Answer::Ok);
        dialog.replaceButton()->click();
        // After the run the button is disabled, so the same picks cannot be run a second time from
        // this dialog.
        EXPECT_FALSE(dialog.replaceButton()->isEnabled());
        EXPECT_TRUE(dialog.findChild<QLabel*>("previewDone")->text().contains("3 replacements"));
    });
    EXPECT_EQ(readFile(site.path() / "a.htm"), "new one\nnothing\nOLD two new\n");
    EXPECT_EQ(readFile(site.path() / "b.htm"), "an OLD PAGE\n");
    EXPECT_EQ(readFile(site.path() / "d.htm"), "new\n");
}

// As "&Action" does, the preview refuses a pattern that cannot be searched for before it asks
// how deep to go, and opens no dialog: the script holds no depth question.
TEST_F(preview_window, refuses_a_faulty_pattern_before_it_asks_the_depth) {
    ui::MainWindow& form = started();
    findAction(form, "regexAction")->trigger();
    findAction(form, "subdirectoriesAction")->trigger();
    // The parenthesis is never closed, so this is no valid regular expression.
    type(findBox(form, "searchBox"), "OLD (one");
    // Only the part of the message before its first colon is expected, which leaves the details
    // after it free to differ.
    const std::string refusal = messages::badPattern("", 9, "");
    dialogs.expectMessageStarting(refusal.substr(0, refusal.find(':')), Buttons::Ok, Answer::Ok);

    findAction(form, "previewAction")->trigger();

    // Qt lists hidden top-level widgets here as well, so a dialog made but not shown would also be
    // found.
    for (QWidget* shown : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<ui::PreviewDialog*>(shown), nullptr) << "no preview dialog";
    EXPECT_EQ(readFile(site.path() / "a.htm"), "OLD one\nnothing\nOLD two OLD\n");
}

TEST_F(preview_window,
       the_diff_pane_shows_the_clis_diff_of_the_selected_page_and_follows_its_boxes) {
    ui::MainWindow& form = started();
    // Taken while the pages are as started() wrote them, so that the program and the dialog work
    // from the same bytes.
    const std::map<QString, QString> cli = cliDiffs();
    ASSERT_EQ(cli.size(), 2u) << "a.htm and b.htm change";
    preview(form, [&](ui::PreviewDialog& dialog) {
        QAbstractItemModel* model = dialog.tree()->model();
        EXPECT_EQ(dialog.diffPane()->toPlainText(), "") << "no page is selected yet";
        const QModelIndex a = pageRow(dialog, "a.htm");
        dialog.tree()->setCurrentIndex(a);
        EXPECT_EQ(paneAfterChange(dialog, ""), cli.at("a.htm"));

        // A cleared occurrence is not in the diff; its line is context now.
        model->setData(model->index(0, 0, a), Qt::Unchecked, Qt::CheckStateRole);
        EXPECT_EQ(paneAfterChange(dialog, cli.at("a.htm")), "--- a/a.htm\n"
                                                            "+++ b/a.htm\n"
                                                            "@@ -1,3 +1,3 @@\n"
                                                            " OLD one\n"
                                                            " nothing\n"
                                                            "-OLD two OLD\n"
                                                            "+new two new\n");

        // An occurrence's row shows its page's diff; a page all cleared has none.
        const QModelIndex b = pageRow(dialog, "b.htm");
        dialog.tree()->setCurrentIndex(model->index(0, 1, b));
        // The text to wait away from is the diff of a.htm, which the pane must still hold at this
        // point, after the selection has moved.
        const QString bDiff = paneAfterChange(dialog, dialog.diffPane()->toPlainText());
        EXPECT_EQ(bDiff, cli.at("b.htm"));
        model->setData(b, Qt::Unchecked, Qt::CheckStateRole);
        // Clearing the page's box reaches its only occurrence, so nothing is left to show and the
        // pane goes empty.
        EXPECT_EQ(paneAfterChange(dialog, bDiff), "");

        // A page changed since the preview shows no diff of its new bytes.
        writeFile(site.path() / "a.htm", "OLD one\nOLD two\n");
        // The pane is empty from the step before, which is why the wait below starts from an empty
        // text.
        dialog.tree()->setCurrentIndex(a);
        EXPECT_EQ(paneAfterChange(dialog, ""),
                  "The page changed since the preview; it will be left alone.");
    });
    // These are the bytes the test itself wrote last; the dialog has added nothing to them.
    EXPECT_EQ(readFile(site.path() / "a.htm"), "OLD one\nOLD two\n");
    EXPECT_EQ(readFile(site.path() / "b.htm"), "an OLD page\n");
}

TEST_F(preview_window, cancel_ends_the_collecting_and_keeps_the_dialog_with_what_was_read) {
    ui::MainWindow& form = started();
    bool cancelShown = false;
    QString cancelled;
    // Two answerers share one dialog: this one acts while it collects, the other once collecting
    // has ended. Both must be in place before the item is triggered, because the values they set
    // are read right after it.
    BoxAnswerer whileCollecting(
        [&](QWidget* shown) {
            auto* dialog = qobject_cast<ui::PreviewDialog*>(shown);
            // The cast needs no check here, as the condition below lets only a preview dialog
            // through.
            cancelShown = dialog->cancelButton()->isVisible();
            EXPECT_TRUE(dialog->progress()->text().startsWith("Collecting: "));
            EXPECT_FALSE(dialog->replaceButton()->isEnabled());
            dialog->cancelButton()->click();
        },
        [](QWidget* shown) {
            auto* dialog = qobject_cast<ui::PreviewDialog*>(shown);
            // The condition is asked of whatever widget is shown, so it has to turn down other
            // windows before it asks about collecting.
            return dialog && dialog->collecting();
        });
    BoxAnswerer afterwards(
        [&](QWidget* shown) {
            auto* dialog = qobject_cast<ui::PreviewDialog*>(shown);
            EXPECT_FALSE(dialog->cancelButton()->isVisible());
            // Kept for after the dialog is closed, where an empty text would also show that this
            // answerer never ran.
            cancelled = dialog->progress()->text();
            // Cancelled before its first page: none listed, though two have occurrences.
            EXPECT_EQ(dialog->tree()->model()->rowCount(), 0);
            EXPECT_EQ(dialog->totals()->text(), "0 pages, 0 occurrences, 0 checked");
            dialog->closeButton()->click();
        },
        [](QWidget* shown) {
            auto* dialog = qobject_cast<ui::PreviewDialog*>(shown);
            return dialog && !dialog->collecting();
        });
    findAction(form, "previewAction")->trigger();
    // It starts out false, so this also proves that the dialog was caught while still collecting.
    EXPECT_TRUE(cancelShown);
    EXPECT_EQ(cancelled, "Collecting was cancelled: only the pages read so far are listed.");
}

TEST_F(preview_window, closing_it_while_it_collects_ends_the_preview_and_a_new_one_works) {
    ui::MainWindow& form = started();
    {
        // The closer lives only in this block. The second preview below collects too, so its
        // dialog would meet the same condition and be rejected as well.
        BoxAnswerer closer([](QWidget* shown) { qobject_cast<QDialog*>(shown)->reject(); },
                           [](QWidget* shown) {
                               auto* dialog = qobject_cast<ui::PreviewDialog*>(shown);
                               return dialog && dialog->collecting();
                           });
        findAction(form, "previewAction")->trigger();
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the preview did not go on";
    // The closed dialog must be gone from the window's children, not merely hidden.
    EXPECT_TRUE(form.findChildren<ui::PreviewDialog*>().isEmpty());
    // The second preview lists both pages in full, so nothing of the one cut short carries over
    // into it.
    preview(form, [&](ui::PreviewDialog& dialog) {
        EXPECT_EQ(dialog.tree()->model()->rowCount(), 2);
        EXPECT_EQ(dialog.totals()->text(), "2 pages, 4 occurrences, 4 checked");
    });
}

// The list gathers a page worked beside others on its worker; it holds the same rows, in
// the same order, as when the pages come one at a time.
TEST(preview_model, lists_the_same_whether_pages_are_worked_alone_or_side_by_side) {
    TempDir site;
    // Each page has three occurrences, "OLD" and "old" on its first line and "OLD" on its third.
    // The number of x's and the last line differ from page to page, so a row gathered under the
    // wrong page would show in the comparison.
    for (int i = 0; i < 12; ++i)
        writeFile(site.path() / ("p" + std::to_string(i) + ".htm"),
                  std::string(static_cast<std::size_t>(i), 'x') + " OLD old\nnone\nOLD " +
                      std::to_string(i) + "\n");
    writeFile(site.path() / "none.htm", "nothing\n");
    // Fills a fresh model with the given number of threads and flattens it into strings: the page
    // rows with their counts, the cells of their occurrences, and then the plan a run would get.
    const auto rows = [&](std::size_t threads) {
        ui::PreviewModel model;
        collectPreview(model, site.str(), threads);
        std::vector<std::string> shown;
        for (int page = 0; page < model.rowCount(); ++page) {
            const QModelIndex row = model.index(page, 0);
            shown.push_back(row.data().toString().toStdString() + " " +
                            model.index(page, 1).data().toString().toStdString());
            for (int found = 0; found < model.rowCount(row); ++found)
                for (int column = 0; column < ui::PreviewModel::ColumnCount; ++column)
                    shown.push_back(
                        model.index(found, column, row).data().toString().toStdString());
        }
        const RunPlan plan = model.plan();
        // The plan's hash and number of picks are compared as well, so the threads may not mix up
        // what guards a page with what was picked in it.
        for (const auto& [file, choice] : plan.pages)
            shown.push_back(file + " " + choice.guard.hash + " " +
                            std::to_string(choice.picked.size()));
        return shown;
    };
    const std::vector<std::string> alone = rows(1);
    // Each of the 12 pages gives one string for its row and nine for three occurrences in three
    // columns, and the plan adds one more for each: 120 + 12 = 132. With the size fixed, two empty
    // lists cannot pass as equal, and none.htm must add nothing.
    EXPECT_EQ(alone.size(), 12u * (1 + 3 * 3) + 12u);
    EXPECT_EQ(rows(4), alone);
}

} // namespace
} // namespace wendrix::testing
