#pragma once

#include <QIcon>
#include <QStyledItemDelegate>
#include <cstddef>

namespace wendrix::ui {

// Draws a row of the directory list as a tree level: the ancestors open and stepped in one
// level each, the sub-directories closed one level deeper. The rows themselves carry only
// their text, so that refilling the list for each move stays cheap.
class DirectoryRowDelegate : public QStyledItemDelegate {
public:
    // ancestorRows: the list's count of rows before its first sub-directory.
    DirectoryRowDelegate(const std::size_t& ancestorRows, QWidget* list);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    bool isAncestor(const QModelIndex& index) const;
    int indentOf(const QModelIndex& index) const;

    const std::size_t& ancestorRows_;
    QIcon openFolder_;
    QIcon closedFolder_;
};

} // namespace wendrix::ui
