#include "wendrix/ui/PreviewCollector.h"

#include <QCoreApplication>

namespace wendrix::ui {

namespace {

// Often enough to paint and answer at once, seldom enough to cost nothing per page.
constexpr qint64 eventsMs = 50;

} // namespace

PreviewCollector::PreviewCollector(PreviewModel& model, PreviewDialog& dialog)
    : model_(model), dialog_(dialog) {
    sinceEvents_.start();
}

// Listing a deep tree takes a while of its own before the first page.
void PreviewCollector::collectingDirectory(const std::string&, const std::vector<std::string>&) {
    serveEvents();
}

bool PreviewCollector::stopRequested() {
    serveEvents();
    return dialog_.cancelRequested();
}

// The first time at once, so that the dialog is up with its count from the first page on.
void PreviewCollector::serveEvents() {
    if (served_ && sinceEvents_.elapsed() < eventsMs)
        return;
    served_ = true;
    dialog_.showCollected();
    QCoreApplication::processEvents();
    sinceEvents_.start();
}

} // namespace wendrix::ui
