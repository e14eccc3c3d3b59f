// "&Preview...": what "&Action" would replace, with the same scope and options, listed to be
// picked from; "&Replace checked" then runs exactly the picks through the same pass.
#include "wendrix/ui/MainWindow.h"

#include "wendrix/seam/Messages.h"
#include "wendrix/seam/RunContext.h"
#include "wendrix/text/Text.h"
#include "wendrix/ui/PreviewDialog.h"
#include "wendrix/walk/Action.h"
#include "wendrix/walk/SubdirectoryRun.h"

namespace wendrix::ui {

void MainWindow::previewClick() {
    if (!typedDirectoryReady())
        return;
    if (state_.searchText.empty()) {
        dialogs_->messageBox(messages::emptySearchMessage(), Buttons::Ok);
        return;
    }
    if (state_.includeSubdirectories && !AskDepth(state_, *dialogs_))
        return;
    // The preview writes nothing, keeps no journal and asks nothing.
    MainState preview = state_;
    preview.dryRun = true;
    preview.confirmEach = false;
    preview.reportWhenDone = false;
    PreviewModel model;
    RunContext run(*dialogs_, pointers_, model, files_);
    RunFrom(preview, run, Dir1->path());
    pointers_.setScreenPointer(Pointer::Default);
    model.published();

    PreviewDialog dialog(model, this);
    connect(&dialog, &PreviewDialog::replaceChecked, this,
            [&] { applyPreview(model.plan(), dialog); });
    dialog.exec();
}

// The picks were made: no question before each of them or before saving.
void MainWindow::applyPreview(const RunPlan& plan, PreviewDialog& dialog) {
    const bool confirmEach = state_.confirmEach;
    state_.confirmEach = false;
    runFromWindow(&plan);
    state_.confirmEach = confirmEach;
    dialog.showDone(QString::fromUtf8(text::tr("Done: ")) +
                    QString::fromStdString(messages::runTotals(lastTotals_.replacements,
                                                               lastTotals_.pagesChanged,
                                                               lastTotals_.directories)));
}

} // namespace wendrix::ui
