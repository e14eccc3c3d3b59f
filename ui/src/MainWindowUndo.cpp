// "&Undo last run" puts back the pages of the run an undo without a number takes, after a
// question; "Undo a &run..." those of the run chosen from the list of runs.
#include "wendrix/ui/MainWindow.h"

#include "wendrix/engine/Journal.h"
#include "wendrix/seam/JournalMessages.h"
#include "wendrix/ui/RunListDialog.h"

#include <QApplication>

namespace wendrix::ui {

// As an editor's undo steps back: the latest run not undone yet, unless its last undo put
// nothing back.
void MainWindow::undoClick() {
    std::optional<RunRecord> next;
    bool anyRun = false;
    try {
        next = nextRunToUndo(files_, runsDirectory());
        anyRun = next.has_value() || lastRun(files_, runsDirectory()).has_value();
    } catch (const RunFailure& failure) { // a folder of the journal that may not be used
        dialogs_->messageBox(failure.error().message(), Buttons::Ok);
        return;
    }
    if (!next) {
        dialogs_->messageBox(anyRun ? messages::noRunLeftToUndo() : messages::nothingToUndo(),
                             Buttons::Ok);
        return;
    }
    const std::string question =
        messages::undoQuestion(next->number, next->pages, next->description.startDirectory);
    if (dialogs_->messageBox(question, Buttons::OkCancelQuestion) != Answer::Ok)
        return;
    undoAndReport(next->number);
}

void MainWindow::undoRunClick() {
    std::vector<RunRecord> runs;
    try {
        runs = listRuns(files_, runsDirectory());
    } catch (const RunFailure& failure) {
        dialogs_->messageBox(failure.error().message(), Buttons::Ok);
        return;
    }
    if (runs.empty()) {
        dialogs_->messageBox(messages::nothingToUndo(), Buttons::Ok);
        return;
    }
    // The records are moved into the dialog, so runs must not be read after this line.
    RunListDialog list(std::move(runs), this);
    if (list.exec() != QDialog::Accepted)
        return;
    // An accepted dialog may still hold no chosen run, and then nothing is undone.
    if (const std::optional<int> chosen = list.chosenRun())
        undoAndReport(*chosen);
}

void MainWindow::undoAndReport(int number) {
    pointers_.setScreenPointer(Pointer::Hourglass);
    const UndoResult result = undoRun(files_, runsDirectory(), number);
    // The normal pointer returns before the boxes below, which wait for the user.
    pointers_.setScreenPointer(Pointer::Default);
    // The notes come first, one box each, and then the messages on the result.
    for (const std::string& note : result.notes)
        dialogs_->messageBox(note, Buttons::Ok);
    for (const std::string& message : undoMessages(result))
        dialogs_->messageBox(message, Buttons::Ok);
    // The undo may have changed files in the directory shown, so the list is read again.
    File1->refresh();
}

} // namespace wendrix::ui
