/*
 * Shows a run's events as dialog boxes, after passing each on through ForwardingSink. A Stop
 * answer to an error box is remembered and keeps later pass reports from showing.
 */
#include "wendrix/seam/RunBoxes.h"

#include "wendrix/seam/Messages.h"

namespace wendrix {

void RunBoxes::leftAlone(const LeftAlone& left) {
    ForwardingSink::leftAlone(left);
    if (errorsMuted_) {
        // While errors are muted their texts are kept here instead of being shown.
        unshownErrors_.push_back(left.message());
        return;
    }
    if (dialogs_.errorBox(left.message(), errorsMuted_) == Answer::Stop)
        stopAnswered_ = true;
}

void RunBoxes::note(const RunNote& note) {
    ForwardingSink::note(note);
    dialogs_.messageBox(note.text, Buttons::Ok);
}

void RunBoxes::passEnded(const DirectoryDone& done) {
    ForwardingSink::passEnded(done);
    manyDirectories_ = manyDirectories_ || done.oneOfMany;
    // Tested only after manyDirectories_ is updated, so a pass without a report still counts
    // there.
    if (done.total == 0 || !done.reportWanted || reportsMuted_ || done.stopped || stopAnswered_)
        return;
    if (done.oneOfMany)
        dialogs_.reportBox(messages::passReport(done.total), reportsMuted_);
    else
        dialogs_.messageBox(messages::passReport(done.total), Buttons::Ok);
}

} // namespace wendrix
