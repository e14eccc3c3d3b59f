#pragma once
// Paints an occurrence's line with its match (or its replacement) in bold and underlined,
// fitted to its column so that the match stays in sight: the text before it is cut at its
// start and the text after it at its end, each with "…". Other cells are painted as usual.

#include "wendrix/ui/MarkedLine.h"

#include <QStyledItemDelegate>

class QFontMetrics;

namespace wendrix::ui {

// line within width: the match whole where it fits, then as much of the text before it as
// leaves room for the text after, up to a third of what is left.
MarkedLine fitToWidth(const MarkedLine& line, const QFontMetrics& plain, const QFontMetrics& marked,
                      int width);

class MarkedLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

} // namespace wendrix::ui
