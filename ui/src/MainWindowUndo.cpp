// "&Undo last run" puts back the pages of the journal's latest run, after a question;
// "Undo a &run..." those of the run chosen from the list of runs.
#include "wendrix/ui/MainWindow.h"

#include "wendrix/engine/Journal.h"
#include "wendrix/seam/JournalMessages.h"
#include "wendrix/ui/RunListDialog.h"

#include <QApplication>

namespace wendrix::ui {

void MainWindow::undoClick() {
    std::optional<RunRecord> last;
    try {
        last = lastRun(files_, runsDirectory());
    } catch (const RunFailure& failure) { // a folder of the journal that may not be used
        dialogs_->messageBox(failure.error().message(), Buttons::Ok);
        return;
    }
    if (!last) {
        dialogs_->messageBox(messages::nothingToUndo(), Buttons::Ok);
        return;
    }
    if (last->undone) {
        dialogs_->messageBox(messages::runAlreadyUndone(last->number), Buttons::Ok);
        return;
    }
    const std::string question =
        messages::undoQuestion(last->pages, last->description.startDirectory);
    if (dialogs_->messageBox(question, Buttons::OkCancelQuestion) != Answer::Ok)
        return;
    undoAndReport(last->number);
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
    RunListDialog list(std::move(runs), this);
    if (list.exec() != QDialog::Accepted)
        return;
    if (const std::optional<int> chosen = list.chosenRun())
        undoAndReport(*chosen);
}

void MainWindow::undoAndReport(int number) {
    pointers_.setScreenPointer(Pointer::Hourglass);
    const UndoResult result = undoRun(files_, runsDirectory(), number);
    pointers_.setScreenPointer(Pointer::Default);
    for (const std::string& note : result.notes)
        dialogs_->messageBox(note, Buttons::Ok);
    for (const std::string& message : undoMessages(result))
        dialogs_->messageBox(message, Buttons::Ok);
    File1->refresh();
}

} // namespace wendrix::ui
