#pragma once

#include "wendrix/engine/Run.h"
#include "wendrix/seam/MainState.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <optional>
#include <string>

namespace wendrix::ui {

class DirectoryList;
class FileList;
class StatusText;

// How often the window looks up from a run, in milliseconds. Events are served often enough
// to paint and answer at once; the lists, whose rows cost a read of their directory each time
// they move, catch up less often; a run shows its progress in the caption once it takes longer
// than progressAfter. Tests shorten them, so that a long run need not take long.
struct RunPacing {
    qint64 events = 50;
    qint64 catchUp = 250;
    qint64 progressAfter = 1000;
};

// The window's view of a run. The lists follow the engine from directory to directory
// and from page to page, caught up a few times a second, before a pass's report and at the
// end. Between those the window paints and answers the accessibility bus, but takes no
// input except Esc, which stops the run before the next page.
class RunFollower : public QObject, public RunSink {
public:
    // state takes the directories a sub-directory run lists, and the depth it took.
    RunFollower(QWidget& window, DirectoryList& dir1, FileList& file1, StatusText& text2,
                MainState& state, RunPacing pacing = {});
    ~RunFollower() override;
    RunFollower(const RunFollower&) = delete;
    RunFollower& operator=(const RunFollower&) = delete;

    void collectingDirectory(const std::string& directory,
                             const std::vector<std::string>& subdirectories) override;
    void subdirectoryAdded(std::size_t index) override;
    void directoriesListed(const wendrix::DirectoriesListed& listed) override;
    void passBegins(const std::string& directory, const std::vector<std::string>& pages) override;
    void pageBegins(std::size_t index) override;
    void pageDone(const PageDone& page) override;
    void passEnded(const DirectoryDone& done) override;
    bool stopRequested() override;

    // Brings the lists up to date with where the run is.
    void catchUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveTo(const std::string& directory);
    void keepResponsive();
    void showProgress();

    QWidget& window_;
    DirectoryList& dir1_;
    FileList& file1_;
    StatusText& text2_;
    MainState& state_;
    const QString caption_; // the window's, put back at the end
    const RunPacing pacing_;
    QElapsedTimer sinceStart_;
    std::size_t passes_ = 0;
    std::size_t pagesDone_ = 0;
    std::string directory_; // where the run is
    std::optional<std::size_t> subdirectory_;
    std::optional<std::size_t> page_;
    QElapsedTimer sinceCatchUp_;
    QElapsedTimer sinceEvents_;
    bool stop_ = false;
};

} // namespace wendrix::ui
