#pragma once
// A run's records shown in message boxes, as the window shows them, each also passed on to
// the sink inside: an error, which may stop the run or quiet the errors after it (kept for
// the run's summary); a note; and a directory's report, which in a run over many may quiet
// the reports after it. Once the run is stopped no directory is reported: the run's summary
// says it was stopped and what it did.

#include "wendrix/seam/ForwardingSink.h"
#include "wendrix/seam/WindowServices.h"

#include <string>
#include <vector>

namespace wendrix {

class RunBoxes : public ForwardingSink {
public:
    RunBoxes(Dialogs& dialogs, RunSink& inner) : ForwardingSink(inner), dialogs_(dialogs) {}

    void leftAlone(const LeftAlone& left) override;
    void note(const RunNote& note) override;
    void passEnded(const DirectoryDone& done) override;
    bool stopRequested() override { return stopAnswered_ || ForwardingSink::stopRequested(); }

    // The errors the user chose not to see one by one, as their boxes would have said them.
    const std::vector<std::string>& unshownErrors() const { return unshownErrors_; }
    // The run went over sub-directories: its summary stands in for their reports.
    bool manyDirectories() const { return manyDirectories_; }
    // S&top was the answer to an error.
    bool stopAnswered() const { return stopAnswered_; }

private:
    Dialogs& dialogs_;
    bool errorsMuted_ = false;
    bool reportsMuted_ = false;
    bool stopAnswered_ = false;
    bool manyDirectories_ = false;
    std::vector<std::string> unshownErrors_;
};

} // namespace wendrix
