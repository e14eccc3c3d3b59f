// The preview's filter: it waits for a pause in typing, narrows the list away from the
// window's thread and shows only the newest text's list; a page kept by its path keeps all
// of its occurrences, and the pages open and the current row stay.
#include "PreviewFixture.h"

#include "wendrix/ui/PreviewSelection.h"

#include <QSignalSpy>
#include <QTest>
#include <string>
#include <vector>

namespace wendrix::testing {
namespace {

// Checks the filter at two levels. The fixture's tests write two small pages, open a preview
// through the window, type into its filter box and read the tree back as plain strings, so typing,
// waiting and redrawing are covered together. The table of cases further down fills a model
// without a window and asks selectRows directly which rows a text keeps. In both, the pages are on
// disk before the collecting starts, and occurrences count from zero within their page.
class preview_filter : public PreviewFixture {
protected:
    ui::MainWindow& started() {
        writeFile(site / "a.htm", "OLD one\nnothing\nOLD two OLD\n");
        writeFile(site / "b.htm", "an OLD page\n");
        return startSearching("OLD", "new");
    }

    // The list as the tree shows it: each page's path and its occurrences' lines.
    static std::vector<std::string> listed(const ui::PreviewDialog& dialog) {
        const QAbstractItemModel& rows = *dialog.tree()->model();
        std::vector<std::string> shown;
        for (int row = 0; row < rows.rowCount(); ++row) {
            const QModelIndex page = rows.index(row, 0);
            shown.push_back(page.data().toString().toStdString());
            // There is one row for an occurrence, not for a line, so "OLD two OLD" is listed twice
            // under a.htm.
            for (int found = 0; found < rows.rowCount(page); ++found)
                shown.push_back(std::string(" ").append(
                    rows.index(found, 1, page).data().toString().toStdString()));
        }
        return shown;
    }
};

TEST_F(preview_filter, waits_for_a_pause_in_typing_and_shows_the_newest_texts_list_alone) {
    ui::MainWindow& form = started();
    preview(form, [&](ui::PreviewDialog& dialog) {
        const std::vector<std::string> everything = listed(dialog);
        std::vector<std::vector<std::string>> shown;
        // Connected before the first key, so that a list shown for "b.htm" or for the emptied box
        // would be recorded too and fail the comparison below.
        QObject::connect(&dialog, &ui::PreviewDialog::filterShown,
                         [&] { shown.push_back(listed(dialog)); });
        QTest::keyClicks(dialog.filter(), "b.htm");
        dialog.filter()->clear();
        QTest::keyClicks(dialog.filter(), "two");
        EXPECT_EQ(listed(dialog), everything) << "no list while the keys come";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.empty(); }, 5000));
        // Three more pauses give a late list of an older text time to arrive; the comparison then
        // demands exactly one list, that of "two".
        QTest::qWait(3 * ui::PreviewDialog::filterPauseMs);
        EXPECT_EQ(shown, (std::vector<std::vector<std::string>>{
                             {"a.htm", " OLD two OLD", " OLD two OLD"}}));
    });
}

TEST_F(preview_filter, keeps_every_occurrence_of_a_page_kept_by_its_path) {
    ui::MainWindow& form = started();
    preview(form, [&](ui::PreviewDialog& dialog) {
        // No line holds this text, so a.htm can stay by its path alone, and its three occurrences
        // stay with it.
        filterBy(dialog, "A.HTM");
        EXPECT_EQ(listed(dialog),
                  (std::vector<std::string>{"a.htm", " OLD one", " OLD two OLD", " OLD two OLD"}));
    });
}

TEST_F(preview_filter, keeps_the_pages_open_and_the_current_row_where_they_are_still_listed) {
    ui::MainWindow& form = started();
    preview(form, [&](ui::PreviewDialog& dialog) {
        QTreeView& tree = *dialog.tree();
        tree.expand(pageRow(dialog, "a.htm"));
        // Row 2 is the second OLD of "OLD two OLD". The text "two" drops "OLD one" above it, so
        // the same occurrence is row 1 while filtered and row 2 again once the box is empty.
        tree.setCurrentIndex(tree.model()->index(2, 1, pageRow(dialog, "a.htm")));
        filterBy(dialog, "two");
        // The page's index is looked up afresh, as one taken before the filter changed the rows
        // may no longer hold.
        const QModelIndex a = pageRow(dialog, "a.htm");
        EXPECT_TRUE(tree.isExpanded(a));
        EXPECT_EQ(tree.currentIndex(), tree.model()->index(1, 1, a));
        filterBy(dialog, "");
        EXPECT_TRUE(tree.isExpanded(pageRow(dialog, "a.htm")));
        EXPECT_EQ(tree.currentIndex(), tree.model()->index(2, 1, pageRow(dialog, "a.htm")));
    });
}

// The rows a text keeps, read from the list's model as a filter's thread reads them.
struct SelectionCase {
    const char* name;
    QString text;
    std::vector<std::string> kept; // page, then "all" or its occurrences' numbers
};

TEST(preview_selection, keeps_pages_by_path_and_occurrences_by_line_in_any_case) {
    TempDir site;
    writeFile(site / "a.htm", "OLD one\nnothing\nOLD two OLD\n");
    writeFile(site / "b.htm", "an OLD page\n");
    writeFile(site / "caf\xC3\xA9.htm", "<p>Caf\xC3\xA9 OLD\nOLD TWO\n");
    ui::PreviewModel model;
    collectPreview(model, site.str(), 1, true);

    // In a.htm occurrence 0 is on "OLD one" and 1 and 2 share "OLD two OLD", hence "1 2" for
    // "TWO". The two cases beyond ASCII ask for a capital E acute where the page has the small
    // one.
    const SelectionCase cases[] = {
        {"path", "b.HTM", {"b.htm all"}},
        {"line_in_any_case", "TWO", {"a.htm 1 2", "caf\xC3\xA9.htm 1"}},
        {"path_beyond_ascii", QString::fromUtf8("CAF\xC3\x89.H"), {"caf\xC3\xA9.htm all"}},
        {"line_beyond_ascii", QString::fromUtf8("caf\xC3\x89 old"), {"caf\xC3\xA9.htm 0"}},
        {"nothing", "zzz", {}},
    };
    for (const SelectionCase& c : cases) {
        const std::optional<ui::PreviewSelection> selection =
            ui::selectRows(model, c.text, [] { return false; });
        // The "nothing" case also needs a selection here, one with an empty list of pages; no
        // selection at all stands for a cancelled search.
        ASSERT_TRUE(selection) << c.name;
        std::vector<std::string> kept;
        for (const ui::ShownPage& page : selection->pages) {
            std::string shown(model.shownPathOf(page.page));
            if (page.all)
                shown += " all";
            // This runs for a page kept whole too, so "b.htm all" also demands that such a page
            // lists no occurrence numbers.
            for (const std::uint32_t occurrence : page.occurrences)
                shown.append(" ").append(std::to_string(occurrence));
            kept.push_back(shown);
        }
        EXPECT_EQ(kept, c.kept) << c.name;
    }
    EXPECT_FALSE(ui::selectRows(model, "two", [] { return true; })) << "cancelled: no rows";
}

} // namespace
} // namespace wendrix::testing
