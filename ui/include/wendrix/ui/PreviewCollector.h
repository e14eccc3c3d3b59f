#pragma once
// Follows the run that collects a preview's occurrences: they go to the model, and between
// pages the dialog's count moves and events are served, so that the window paints and
// the dialog's Cancel, or closing it, ends the run before the next page.

#include "wendrix/engine/Run.h"
#include "wendrix/ui/PreviewDialog.h"
#include "wendrix/ui/PreviewModel.h"

#include <QElapsedTimer>

namespace wendrix::ui {

class PreviewCollector : public RunSink {
public:
    PreviewCollector(PreviewModel& model, PreviewDialog& dialog);

    OccurrenceListener* occurrences() override { return &model_; }
    void collectingDirectory(const std::string& directory,
                             const std::vector<std::string>& subdirectories) override;
    bool stopRequested() override;

private:
    void serveEvents();

    PreviewModel& model_;
    PreviewDialog& dialog_;
    QElapsedTimer sinceEvents_;
    bool served_ = false;
};

} // namespace wendrix::ui
