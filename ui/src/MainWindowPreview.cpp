// "&Preview...": what "&Action" would replace, with the same scope and options, listed to be
// picked from; "&Replace checked" then runs exactly the picks through the same pass.
#include "wendrix/ui/MainWindow.h"

#include "wendrix/seam/Messages.h"
#include "wendrix/seam/RunBoxes.h"
#include "wendrix/seam/RunContext.h"
#include "wendrix/text/Text.h"
#include "wendrix/ui/PreviewCollector.h"
#include "wendrix/ui/PreviewDialog.h"
#include "wendrix/ui/PreviewDiff.h"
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
    RunSink quiet;
    RunBoxes depthBoxes(*dialogs_, quiet);
    if (state_.includeSubdirectories && !AskDepth(state_, *questions_, depthBoxes))
        return;
    // The preview writes nothing, keeps no journal and asks nothing.
    MainState preview = state_;
    preview.dryRun = true;
    preview.confirmEach = false;
    preview.reportWhenDone = false;
    // The dialog is up while the pages are read, with a count and Cancel; it holds the
    // window as a question would.
    PreviewModel model;
    model.showPathsBelow(Dir1->path());
    PreviewDialog dialog(model, this);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.beginCollecting();
    dialog.show();
    PreviewCollector collector(model, dialog);
    RunBoxes boxes(*dialogs_, collector);
    RunContext run(*questions_, pointers_, boxes, files_);
    RunFrom(preview, run, Dir1->path());
    pointers_.setScreenPointer(Pointer::Default);
    model.published();
    dialog.endCollecting(run.totals.stopped);
    if (!dialog.isVisible())
        return; // closed while it collected

    const PreviewDiff diff(preview, Dir1->path(), *questions_, pointers_, files_);
    dialog.setDiffSource(
        [&diff](const std::string& file, const PageChoice& choice, const std::string& encoding) {
            return diff.of(file, choice, encoding);
        });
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
