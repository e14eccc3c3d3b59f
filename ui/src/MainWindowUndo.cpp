// "&Undo last run": puts back the pages of the journal's latest run, after a question.
#include "wendrix/ui/MainWindow.h"

#include "wendrix/journal/RunHistory.h"
#include "wendrix/journal/StatePaths.h"
#include "wendrix/journal/UndoRun.h"
#include "wendrix/seam/JournalMessages.h"

#include <QApplication>

namespace wendrix::ui {

void MainWindow::undoClick() {
    const std::string runs = runsDirectory();
    const std::optional<RunRecord> last = lastRun(files_, runs);
    if (!last) {
        dialogs_->messageBox(messages::nothingToUndo, Buttons::Ok);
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
    pointers_.setScreenPointer(Pointer::Hourglass);
    const UndoResult result = undoRun(files_, runs, last->number);
    pointers_.setScreenPointer(Pointer::Default);
    for (const std::string& message : undoMessages(result))
        dialogs_->messageBox(message, Buttons::Ok);
    File1->refresh();
}

} // namespace wendrix::ui
