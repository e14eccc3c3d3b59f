/*
 * Draws the rows of a directory list as a tree: ancestors with an open folder, each one step
 * deeper than the last, and below them the subdirectories with a closed folder at one common
 * depth. Row number and ancestor count alone decide both icon and indent, so rows must come
 * ancestors first.
 */
#include "wendrix/ui/DirectoryRowDelegate.h"

#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace wendrix::ui {

namespace {
constexpr int indentStep = 8; // pixels per tree level
}

DirectoryRowDelegate::DirectoryRowDelegate(const std::size_t& ancestorRows, QWidget* list)
    : QStyledItemDelegate(list), ancestorRows_(ancestorRows),
      openFolder_(list->style()->standardIcon(QStyle::SP_DirOpenIcon)),
      closedFolder_(list->style()->standardIcon(QStyle::SP_DirClosedIcon)) {}

bool DirectoryRowDelegate::isAncestor(const QModelIndex& index) const {
    return static_cast<std::size_t>(index.row()) < ancestorRows_;
}

int DirectoryRowDelegate::indentOf(const QModelIndex& index) const {
    // With three ancestor rows, these are indented 0, 8 and 16 pixels, and every subdirectory 24.
    const std::size_t level =
        isAncestor(index) ? static_cast<std::size_t>(index.row()) : ancestorRows_;
    // The cap of 1000 levels keeps the product at 8000 pixels at most, well within an int.
    return static_cast<int>(std::min<std::size_t>(level, 1000)) * indentStep;
}

void DirectoryRowDelegate::initStyleOption(QStyleOptionViewItem* option,
                                           const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    option->icon = isAncestor(index) ? openFolder_ : closedFolder_;
    // Without this feature flag the style leaves the icon out.
    option->features |= QStyleOptionViewItem::HasDecoration;
}

void DirectoryRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QStyleOptionViewItem indented(option);
    indented.rect.setLeft(indented.rect.left() + indentOf(index));
    QStyledItemDelegate::paint(painter, indented, index);
}

QSize DirectoryRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    return QStyledItemDelegate::sizeHint(option, index) + QSize(indentOf(index), 0);
}

} // namespace wendrix::ui
