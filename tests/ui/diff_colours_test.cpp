// The preview's diff pane colours removed lines red, added ones green and hunk headers blue,
// from the desktop's palette, readable on light and dark backgrounds alike; the file lines
// and the context stay as body text.
#include "PreviewFixture.h"

#include "wendrix/ui/DiffHighlighter.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <optional>
#include <string>

namespace wendrix::testing {
namespace {

struct PaletteCase {
    const char* name;
    QColor base, text;
};

const PaletteCase paletteCases[] = {
    {"light", Qt::white, Qt::black},
    {"dark", QColor(0x23, 0x26, 0x29), QColor(0xef, 0xf0, 0xf1)},
    {"light_with_grey_text", QColor(0xfd, 0xf6, 0xe3), QColor(0x65, 0x7b, 0x83)},
    {"dark_blue", QColor(0x00, 0x2b, 0x36), QColor(0x83, 0x94, 0x96)},
};

// The hues of a line's colour, in degrees: from, to (across 0 where from > to).
struct Hues {
    int from, to;
};
const Hues red{330, 30}, green{90, 150}, blue{180, 240};

bool within(int hue, Hues hues) {
    return hues.from <= hues.to ? hue >= hues.from && hue <= hues.to
                                : hue >= hues.from || hue <= hues.to;
}

// The colour the pane gives the line that starts with start; none when it has its own.
std::optional<QColor> colourOf(const QPlainTextEdit& pane, const QString& start) {
    for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next()) {
        if (!block.text().startsWith(start))
            continue;
        const QList<QTextLayout::FormatRange> formats = block.layout()->formats();
        if (formats.isEmpty() || !formats.front().format.hasProperty(QTextFormat::ForegroundBrush))
            return std::nullopt;
        EXPECT_EQ(formats.front().length, block.length() - 1) << "the whole line";
        return formats.front().format.foreground().color();
    }
    ADD_FAILURE() << "no line starts with " << start.toStdString();
    return std::nullopt;
}

class diff_colours : public PreviewFixture, public ::testing::WithParamInterface<PaletteCase> {};

TEST_P(diff_colours, mark_removed_and_added_lines_and_hunks_readably_in_the_palette) {
    const PaletteCase& c = GetParam();
    writeFile(site / "a.htm", "OLD one\nnothing\nOLD two OLD\n");
    ui::MainWindow& form = startSearching("OLD", "new");
    preview(form, [&](ui::PreviewDialog& dialog) {
        QPalette palette = dialog.palette();
        palette.setColor(QPalette::Base, c.base);
        palette.setColor(QPalette::Text, c.text);
        dialog.setPalette(palette);
        dialog.tree()->setCurrentIndex(pageRow(dialog, "a.htm"));
        const QPlainTextEdit& pane = *dialog.diffPane();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !pane.toPlainText().isEmpty(); }, 2000));
        const struct {
            const char* start;
            std::optional<Hues> hues;
        } lines[] = {{"--- a/", {}},      {"+++ b/", {}},   {"@@ ", blue},     {"-OLD one", red},
                     {"+new one", green}, {" nothing", {}}, {"-OLD two", red}, {"+new two", green}};
        for (const auto& line : lines) {
            const std::optional<QColor> colour = colourOf(pane, line.start);
            ASSERT_EQ(colour.has_value(), line.hues.has_value()) << line.start;
            if (!colour)
                continue;
            EXPECT_TRUE(within(colour->hslHue(), *line.hues))
                << line.start << ": hue " << colour->hslHue();
            EXPECT_GE(ui::contrastRatio(*colour, c.base), 4.5)
                << line.start << ": " << colour->name().toStdString();
        }
    });
}

INSTANTIATE_TEST_SUITE_P(palettes, diff_colours, ::testing::ValuesIn(paletteCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wendrix::testing
