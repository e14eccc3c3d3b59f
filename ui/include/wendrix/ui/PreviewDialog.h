#pragma once
// File > Preview...: what a run would replace, page by page and occurrence by occurrence,
// to pick from before anything is written. The dialog only shows and picks; the window
// collects the occurrences and applies the picks.

#include "wendrix/ui/PreviewModel.h"

#include <QDialog>
#include <QString>
#include <QThreadPool>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QTreeView;

namespace wendrix::ui {

class FilteredPreview;
struct PreviewSelection;

class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    // model stays the caller's.
    explicit PreviewDialog(PreviewModel& model, QWidget* parent = nullptr);
    // Ends the filter at work, which reads the model.
    ~PreviewDialog() override;
    PreviewDialog(const PreviewDialog&) = delete;
    PreviewDialog& operator=(const PreviewDialog&) = delete;

    // Shown under the totals once the checked occurrences were replaced.
    void showDone(const QString& what);

    // The diff pane's text for a page: its file below the start, its checked occurrences
    // with its guard, its encoding's label.
    using DiffSource =
        std::function<QString(const std::string&, const PageChoice&, const std::string&)>;
    void setDiffSource(DiffSource source);

    // While the occurrences are collected: a count of them, and Cancel, which ends the
    // collecting and leaves the pages found so far; closing the dialog ends it too.
    void beginCollecting();
    void showCollected();
    // The collecting ended; cancelled when it was cut short.
    void endCollecting(bool cancelled);
    bool collecting() const { return collecting_; }
    bool cancelRequested() const { return cancelRequested_; }

    void reject() override;

    QTreeView* tree() const { return tree_; }
    QLineEdit* filter() const { return filter_; }
    QLabel* totals() const { return totals_; }
    QPushButton* replaceButton() const { return replace_; }
    QPushButton* closeButton() const { return close_; }
    QPushButton* cancelButton() const { return cancel_; }
    QLabel* progress() const { return progress_; }
    QPlainTextEdit* diffPane() const { return diff_; }

    // The filter waits for a pause in typing, then narrows the list on a thread of its own;
    // a newer text ends an older one's work. Shorter than a pause between words, longer than
    // one between keys.
    static constexpr int filterPauseMs = 150;

signals:
    void replaceChecked();
    // The list shows what the filter's text keeps.
    void filterShown();

private:
    void updateTotals();
    void updateDiff();
    void startFilter();
    void showFiltered(std::optional<PreviewSelection> selection);
    void endFilterWork();

    PreviewModel& model_;
    FilteredPreview* filtered_;
    QTreeView* tree_;
    QLineEdit* filter_;
    QLabel* totals_;
    QLabel* done_;
    QPushButton* replace_;
    QPushButton* close_;
    QPushButton* cancel_;
    QLabel* progress_;
    QPlainTextEdit* diff_;
    QTimer* diffDue_; // the pane follows the selection and the boxes once they settle
    DiffSource diffSource_;
    bool collecting_ = false;
    bool cancelRequested_ = false;
    QTimer* filterDue_;
    // The filter's work, one at a time; each knows its number and stops once a newer one
    // is due.
    QThreadPool filtering_;
    std::atomic<std::uint64_t> filterNumber_{0};
};

} // namespace wendrix::ui
