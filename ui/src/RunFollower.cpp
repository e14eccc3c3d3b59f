/*
 * Shows a run's progress in the main window and keeps that window alive while the run works. The
 * run's callbacks only note the current directory, subdirectory and page; keepResponsive, reached
 * from most of them, decides by elapsed time when catchUp copies these notes to the controls and
 * when Qt may handle events. An application-wide event filter holds back input to the main window
 * meanwhile, and Escape sets the flag that stopRequested returns.
 */
#include "wendrix/ui/RunFollower.h"

#include "wendrix/text/Text.h"
#include "wendrix/ui/DirectoryList.h"
#include "wendrix/ui/FileList.h"
#include "wendrix/ui/StatusText.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>

namespace wendrix::ui {

namespace {

// Painting, timers and resizing are left out, so the window still redraws. Close is in the list,
// so the window cannot be closed while the filter is installed.
bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

RunFollower::RunFollower(QWidget& window, DirectoryList& dir1, FileList& file1, StatusText& text2,
                         MainState& state, RunPacing pacing)
    : window_(window), dir1_(dir1), file1_(file1), text2_(text2), state_(state),
      caption_(window.windowTitle()), pacing_(pacing), directory_(dir1.path()) {
    sinceStart_.start();
    sinceCatchUp_.start();
    sinceEvents_.start();
    // Installed on the application, since a filter on the window alone would miss events sent to
    // its child widgets.
    QCoreApplication::instance()->installEventFilter(this);
}

RunFollower::~RunFollower() {
    QCoreApplication::instance()->removeEventFilter(this);
    window_.setWindowTitle(caption_);
}

void RunFollower::collectingDirectory(const std::string& directory,
                                      const std::vector<std::string>&) {
    text2_.setText(directory);
    moveTo(directory);
}

void RunFollower::subdirectoryAdded(std::size_t index) {
    subdirectory_ = index;
    keepResponsive();
}

// A listing that was not walked leaves the earlier list and depth in state_ as they are.
void RunFollower::directoriesListed(const wendrix::DirectoriesListed& listed) {
    if (!listed.walked)
        return;
    state_.directoryList = listed.directories;
    state_.lastDirectoryIndex = listed.lastIndex;
    state_.depth = listed.depth;
}

void RunFollower::passBegins(const std::string& directory, const std::vector<std::string>&) {
    // Counted before moveTo, which may already show the progress with this number.
    ++passes_;
    text2_.setText(directory);
    moveTo(directory);
}

void RunFollower::pageBegins(std::size_t index) {
    page_ = index;
    keepResponsive();
}

void RunFollower::pageDone(const PageDone&) {
    ++pagesDone_;
}

void RunFollower::passEnded(const DirectoryDone& done) {
    text2_.hide();
    text2_.setText("");
    // The directory box shows the directory its report is about.
    if (done.total != 0 && done.reportWanted)
        catchUp();
    else
        keepResponsive();
}

// Events come first, so an Escape still waiting in the queue can count in this very call when the
// event interval has passed.
bool RunFollower::stopRequested() {
    keepResponsive();
    return stop_;
}

void RunFollower::moveTo(const std::string& directory) {
    directory_ = directory;
    // Both indexes belong to the directory just left; kept, they would select entries in the new
    // one's lists at the next catchUp.
    subdirectory_.reset();
    page_.reset();
    keepResponsive();
}

// The path goes first because changing it refills the lists that the two indexes then point into.
void RunFollower::catchUp() {
    if (dir1_.path() != directory_)
        dir1_.setPath(directory_); // the window's change handling moves File1 and the box
    if (subdirectory_)
        dir1_.setListIndex(*subdirectory_);
    if (page_)
        file1_.select(*page_);
    showProgress();
    sinceCatchUp_.start();
}

// Appended to the caption, so that none of the form's controls moves.
void RunFollower::showProgress() {
    if (sinceStart_.elapsed() < pacing_.progressAfter)
        return;
    // The last index counts from 0: with 4 there are 5 directories, so pass 2 with 7 pages done
    // reads "directory 2 of 5, 7 pages done". Before the first pass the number shown is 1, and the
    // total never falls below the passes begun.
    const std::size_t directories =
        state_.includeSubdirectories ? static_cast<std::size_t>(state_.lastDirectoryIndex) + 1 : 1;
    const auto pages = static_cast<std::int64_t>(pagesDone_);
    const std::string progress = text::fill(
        text::trn("directory %1 of %2, %3 page done", "directory %1 of %2, %3 pages done", pages),
        {std::to_string(std::max<std::size_t>(passes_, 1)),
         std::to_string(std::max(directories, passes_)), std::to_string(pages)});
    window_.setWindowTitle(caption_ + QStringLiteral(" \u2014 ") + QString::fromUtf8(progress));
}

void RunFollower::keepResponsive() {
    if (sinceEvents_.elapsed() < pacing_.events)
        return;
    // Runs before processEvents, so that the changed controls can be painted in the same round.
    if (sinceCatchUp_.elapsed() >= pacing_.catchUp)
        catchUp();
    QCoreApplication::processEvents();
    sinceEvents_.start();
}

bool RunFollower::eventFilter(QObject* watched, QEvent* event) {
    // Only the main window is held: a question the run asks is a window of its own.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != &window_ || !isUserInput(event->type()))
        return false;
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        stop_ = true;
    // True ends the delivery: the input is dropped, not saved for after the run, and Escape itself
    // reaches no control either.
    return true;
}

} // namespace wendrix::ui
