/*
 * Draws a list cell whose text has a marked piece in bold and underlined between plain text. The
 * style paints the cell without its text, the three pieces are then fitted to the text area, and
 * they are drawn side by side. Fitting and drawing must use the same two fonts, or the measured
 * widths would not match what is painted.
 */
#include "wendrix/ui/MarkedLineDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace wendrix::ui {

MarkedLine fitToWidth(const MarkedLine& line, const QFontMetrics& plain, const QFontMetrics& marked,
                      int width) {
    const int markedWidth = marked.horizontalAdvance(line.marked);
    // The mark alone fills the cell, so both sides are dropped and the mark is cut at its end.
    if (markedWidth >= width)
        return {{}, marked.elidedText(line.marked, Qt::ElideRight, width), {}};
    const int rest = width - markedWidth;
    const int beforeWidth = plain.horizontalAdvance(line.before);
    // The text before gets a third of the rest, or more if the text after leaves it free. With
    // rest 90 and before 100, an after of 20 gives it 70, and an after of 200 gives it 30.
    const int beforeRoom =
        std::min(beforeWidth, std::max(rest / 3, rest - plain.horizontalAdvance(line.after)));
    const QString before = beforeWidth <= beforeRoom
                               ? line.before
                               : plain.elidedText(line.before, Qt::ElideLeft, beforeRoom);
    // Measured from the text as cut, which can be narrower than its room, so what is left over
    // goes to the text after.
    const QString after =
        plain.elidedText(line.after, Qt::ElideRight, rest - plain.horizontalAdvance(before));
    return {before, line.marked, after};
}

namespace {

QPalette::ColorGroup groupOf(const QStyleOptionViewItem& item) {
    if (!(item.state & QStyle::State_Enabled))
        return QPalette::Disabled;
    return item.state & QStyle::State_Active ? QPalette::Normal : QPalette::Inactive;
}

// Draws the pieces one after another from the left of area, each in its font.
void drawPieces(QPainter& painter, const QRect& area, const MarkedLine& line, const QFont& plain,
                const QFont& marked) {
    int x = area.left();
    const auto draw = [&](const QString& text, const QFont& font) {
        const int width = QFontMetrics(font).horizontalAdvance(text);
        painter.setFont(font);
        painter.drawText(QRect(x, area.top(), width, area.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        x += width;
    };
    draw(line.before, plain);
    draw(line.marked, marked);
    draw(line.after, plain);
}

} // namespace

void MarkedLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const QVariant pieces = index.data(PiecesRole);
    // Cells without pieces are drawn in the ordinary way.
    if (!pieces.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    item.text.clear(); // the cell, its selection and focus as usual; the text is drawn here
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    QFont marked = item.font;
    marked.setBold(true);
    marked.setUnderline(true);
    const MarkedLine fitted =
        fitToWidth(MarkedLine::fromPieces(pieces.toStringList()), QFontMetrics(item.font),
                   QFontMetrics(marked), area.width());
    // The view's painter goes on to other cells, so the clip, pen and fonts set here must not
    // outlast this one.
    painter->save();
    painter->setClipRect(area);
    painter->setPen(item.palette.color(groupOf(item), item.state & QStyle::State_Selected
                                                          ? QPalette::HighlightedText
                                                          : QPalette::Text));
    drawPieces(*painter, area, fitted, item.font, marked);
    painter->restore();
}

} // namespace wendrix::ui
