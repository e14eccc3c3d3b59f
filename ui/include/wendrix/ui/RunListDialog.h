#pragma once
// File > Undo a run...: the runs of the journal, newest first, with their date, start
// directory, texts, pages and state, to choose the one to undo. A run undone already
// cannot be chosen. The dialog only chooses; the window undoes.

#include "wendrix/engine/Journal.h"
#include "wendrix/ui/LanguageTable.h"

#include <QDialog>
#include <optional>
#include <vector>

class QDialogButtonBox;
class QPushButton;
class QTableWidget;

namespace wendrix::ui {

class RunListDialog : public QDialog {
    Q_OBJECT
public:
    // runs in any order; captions in the language in use.
    explicit RunListDialog(std::vector<RunRecord> runs, QWidget* parent = nullptr);

    // The run of the selected row, when it may be undone.
    std::optional<int> chosenRun() const;

    QTableWidget* table() const { return table_; }
    QPushButton* undoButton() const { return undoButton_; }
    QPushButton* closeButton() const { return closeButton_; }

private:
    QString text(RunListText which) const;
    void fillRow(int row, const RunRecord& run);
    QString stateOf(const RunRecord& run) const;
    void selectionChanged();

    std::vector<RunRecord> runs_; // newest first, as the rows
    QTableWidget* table_;
    QDialogButtonBox* buttons_;
    QPushButton* undoButton_;
    QPushButton* closeButton_;
};

} // namespace wendrix::ui
