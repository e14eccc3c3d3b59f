#pragma once
// File > Preview...: what a run would replace, page by page and occurrence by occurrence,
// to pick from before anything is written. The dialog only shows and picks; the window
// collects the occurrences and applies the picks.

#include "wendrix/ui/PreviewModel.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTreeView;

namespace wendrix::ui {

class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    // model stays the caller's.
    explicit PreviewDialog(PreviewModel& model, QWidget* parent = nullptr);

    // Shown under the totals once the checked occurrences were replaced.
    void showDone(const QString& what);

    QTreeView* tree() const { return tree_; }
    QLineEdit* filter() const { return filter_; }
    QLabel* totals() const { return totals_; }
    QPushButton* replaceButton() const { return replace_; }
    QPushButton* closeButton() const { return close_; }

signals:
    void replaceChecked();

private:
    void updateTotals();

    PreviewModel& model_;
    QSortFilterProxyModel* filtered_;
    QTreeView* tree_;
    QLineEdit* filter_;
    QLabel* totals_;
    QLabel* done_;
    QPushButton* replace_;
    QPushButton* close_;
};

} // namespace wendrix::ui
