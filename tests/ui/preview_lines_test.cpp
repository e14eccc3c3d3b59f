// The preview's lines: a long line shows cut around its match, the match marked in both
// columns and fitted to the column so that it stays in sight, the whole line in its
// tooltip; a page's path loses its middle, not its file name.
#include "PreviewFixture.h"

#include "wendrix/ui/MarkedLineDelegate.h"

#include <QFontMetrics>
#include <string>

namespace wendrix::testing {
namespace {

const QString ellipsis = QStringLiteral("\u2026");

QString repeated(char c, int count) {
    return QString(count, QChar(c));
}

// A line of x's, the marked text and y's, with "…" at each end cut.
struct Shown {
    bool cutBefore;
    int xs;
    const char* marked;
    int ys;
    bool cutAfter;

    QStringList pieces() const {
        return {(cutBefore ? ellipsis : QString()) + repeated('x', xs), marked,
                repeated('y', ys) + (cutAfter ? ellipsis : QString())};
    }
    QString text() const { return pieces().join(QString()); }
};

struct LineCase {
    const char* name;
    int before, after; // characters of the line around "OLD"
    int column;
    Shown shown;   // cut around the match
    Shown tooltip; // the line as the question shows it
};

// A line of 300 bytes and less is the engine's whole; a longer one its 300 around the match.
const LineCase lineCases[] = {
    {"short_as_found",
     5,
     5,
     ui::PreviewModel::FoundColumn,
     {false, 5, "OLD", 5, false},
     {false, 5, "OLD", 5, false}},
    {"long_as_found",
     200,
     200,
     ui::PreviewModel::FoundColumn,
     {true, 40, "OLD", 80, true},
     {true, 148, "OLD", 148, true}},
    {"long_as_it_will_be",
     200,
     200,
     ui::PreviewModel::WillBeColumn,
     {true, 40, "new", 80, true},
     {true, 148, "new", 148, true}},
    {"far_along_a_line_that_fits",
     250,
     10,
     ui::PreviewModel::FoundColumn,
     {true, 40, "OLD", 10, false},
     {false, 250, "OLD", 10, false}},
};

class preview_lines : public PreviewFixture, public ::testing::WithParamInterface<LineCase> {};

TEST_P(preview_lines, show_cut_around_the_match_marked_and_whole_in_the_tooltip) {
    const LineCase& c = GetParam();
    writeFile(site / "a.htm", std::string(static_cast<std::size_t>(c.before), 'x') + "OLD" +
                                  std::string(static_cast<std::size_t>(c.after), 'y') + "\n");
    ui::MainWindow& form = startSearching("OLD", "new");
    preview(form, [&](ui::PreviewDialog& dialog) {
        const QAbstractItemModel* rows = dialog.tree()->model();
        const QModelIndex line = rows->index(0, c.column, rows->index(0, 0));
        EXPECT_EQ(line.data().toString(), c.shown.text());
        EXPECT_EQ(line.data(Qt::AccessibleTextRole).toString(), c.shown.text()) << "plain text";
        EXPECT_EQ(line.data(Qt::ToolTipRole).toString(), c.tooltip.text());
        EXPECT_EQ(line.data(ui::PiecesRole).toStringList(), c.shown.pieces());
    });
}

INSTANTIATE_TEST_SUITE_P(lines, preview_lines, ::testing::ValuesIn(lineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// In a column narrower than the line, the match is kept whole, the text before it loses its
// start and the text after it its end; in a wide one nothing is cut.
TEST(marked_line_fit, keeps_the_match_whole_and_cuts_either_side_to_the_width) {
    const QFont font = QApplication::font();
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics plain(font), marked(bold);
    const ui::MarkedLine line{repeated('x', 40), "OLD", repeated('y', 120)};
    const int whole =
        plain.horizontalAdvance(line.before + line.after) + marked.horizontalAdvance(line.marked);
    struct WidthCase {
        const char* name;
        int width;
        bool beforeCut, afterCut;
    };
    const WidthCase widths[] = {
        {"wide", whole + 10, false, false},
        {"narrow", whole / 3, true, true},
        // a third of the room beside the match is the text before's, the rest the text after's
        {"room_for_the_text_before",
         3 * plain.horizontalAdvance(line.before) + marked.horizontalAdvance(line.marked), false,
         true},
    };
    for (const WidthCase& w : widths) {
        const ui::MarkedLine fitted = ui::fitToWidth(line, plain, marked, w.width);
        EXPECT_EQ(fitted.marked, "OLD") << w.name;
        EXPECT_EQ(fitted.before.startsWith(ellipsis), w.beforeCut) << w.name;
        EXPECT_EQ(fitted.after.endsWith(ellipsis), w.afterCut) << w.name;
        EXPECT_TRUE(line.before.endsWith(QString(fitted.before).remove(ellipsis))) << w.name;
        EXPECT_TRUE(line.after.startsWith(QString(fitted.after).remove(ellipsis))) << w.name;
        EXPECT_LE(plain.horizontalAdvance(fitted.before + fitted.after) +
                      marked.horizontalAdvance(fitted.marked),
                  w.width)
            << w.name;
    }
}

TEST_F(PreviewFixture, a_pages_path_loses_its_middle_and_is_whole_in_its_tooltip) {
    const std::string deep = "a-long-folder-name/another-long-folder-name/the-page.htm";
    writeFile(site / deep, "OLD\n");
    ui::MainWindow& form = startSearching("OLD", "new");
    findAction(form, "subdirectoriesAction")->trigger();
    dialogs.expectInput(messages::depthPrompt(), messages::depthDefaultAnswer, "2");
    preview(form, [&](ui::PreviewDialog& dialog) {
        EXPECT_EQ(dialog.tree()->textElideMode(), Qt::ElideMiddle);
        const QModelIndex page = dialog.tree()->model()->index(0, 0);
        EXPECT_EQ(page.data(Qt::ToolTipRole).toString().toStdString(), deep);
    });
}

} // namespace
} // namespace wendrix::testing
