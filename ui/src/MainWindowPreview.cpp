// "&Preview...": what "&Action" would replace, with the same scope and options, listed to be
// picked from; "&Replace checked" then runs exactly the picks through the same pass.
#include "wendrix/ui/MainWindow.h"

#include "wendrix/engine/Run.h"
#include "wendrix/seam/Messages.h"
#include "wendrix/text/Text.h"
#include "wendrix/ui/InterfaceNumbers.h"
#include "wendrix/ui/PreviewCollector.h"
#include "wendrix/ui/PreviewDialog.h"
#include "wendrix/ui/PreviewDiff.h"

namespace wendrix::ui {

void MainWindow::previewClick() {
    if (!typedDirectoryReady())
        return;
    // As "&Action" does: texts that cannot be searched for are refused before the depth is
    // asked, and both before the dialog opens.
    RunSink none;
    RunBoxes boxes(*dialogs_, none);
    RunRequest request = state_;
    request.where.askDepth = true;
    const std::optional<PreparedRun> prepared = PreparedRun::prepare(request, *questions_, boxes);
    if (!prepared)
        return;
    if (state_.includeSubdirectories)
        state_.depth = prepared->request().where.depth;
    const RunTarget target{Dir1->path(), {}, std::nullopt, {}};
    // The dialog is up while the pages are read, with a count and Cancel; it holds the
    // window as a question would.
    PreviewModel model;
    model.showPathsBelow(Dir1->path());
    PreviewDialog dialog(model, this);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.beginCollecting();
    dialog.show();
    PreviewCollector collector(model, dialog);
    RunBoxes collecting(*dialogs_, collector);
    RunServices services{*questions_, collecting, files_, pointers_, promptStyle()};
    const RunOutcome outcome = prepared->preview(target, services);
    pointers_.setScreenPointer(Pointer::Default);
    model.published();
    dialog.endCollecting(outcome.totals.stopped);
    if (!dialog.isVisible())
        return; // closed while it collected

    const PreviewDiff diff(*prepared, target, *questions_, pointers_, files_);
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
                    QString::fromStdString(
                        messages::runTotals(lastTotals_.replacements, lastTotals_.pagesChanged,
                                            lastTotals_.directories, interfaceNumbers)));
}

} // namespace wendrix::ui
