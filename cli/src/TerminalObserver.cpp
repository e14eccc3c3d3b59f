#include "wendrix/cli/TerminalObserver.h"

#include "wendrix/cli/CliMessages.h"
#include "wendrix/cli/StopSignals.h"
#include "wendrix/cli/TerminalQuoting.h"
#include "wendrix/fs/Paths.h"

#include <algorithm>

namespace wendrix::cli {

TerminalObserver::TerminalObserver(Console& console, TerminalDialogs& dialogs,
                                   const MainState& state, Options options)
    : console_(console), dialogs_(dialogs), state_(state), options_(options) {}

void TerminalObserver::runBegins() {
    collected_ = false;
}

void TerminalObserver::passBegins(const std::string& directory,
                                  const std::vector<std::string>& pages) {
    // The first pass of a run comes after the whole collection, so the list is complete;
    // a cap may have left its last level out.
    if (!collected_) {
        collected_ = true;
        directoriesKnown_ +=
            state_.includeSubdirectories
                ? std::min<std::int64_t>(state_.lastDirectoryIndex + 1,
                                         static_cast<std::int64_t>(state_.directoryList.size()))
                : 1;
    }
    directory_ = directory;
    pages_ = pages;
    if (options_.json)
        options_.json->passBegins();
    showProgress();
}

void TerminalObserver::pageBegins(std::size_t index) {
    if (options_.json)
        options_.json->settleErrors();
    if (state_.confirmEach)
        dialogs_.pageBegins(pathOf(index));
    showProgress();
}

void TerminalObserver::pageDone(std::size_t index, const PageOutcome& outcome) {
    ++pagesDone_;
    // Pages are saved in batches after their work, so the count moves here too.
    showProgress();
    // A page counts as changed once the run's tally says so: saved, or on a dry run one
    // that would be; a page whose saving was declined or failed does not.
    const bool changed = totals_->pagesChanged > pagesChangedSeen_;
    pagesChangedSeen_ = totals_->pagesChanged;
    if (options_.diff)
        options_.diff->pageSettled(pathOf(index), changed);
    if (options_.json)
        options_.json->pageDone(index, pathOf(index), outcome, changed);
    if (!changed)
        return;
    replacements_ += outcome.replacements;
    if (options_.pageLines)
        console_.result(pageResult(terminalQuoted(pathOf(index)), outcome.replacements));
}

void TerminalObserver::passEnded(const std::string&, std::int64_t) {
    if (options_.json)
        options_.json->passEnded();
}

bool TerminalObserver::stopRequested() {
    return stopSignal() != 0;
}

std::string TerminalObserver::pathOf(std::size_t index) const {
    return index < pages_.size() ? joinPath(directory_, pages_[index]) : directory_;
}

void TerminalObserver::showProgress() {
    console_.progress(progressCounts(totals_->directories, directoriesKnown_, pagesDone_),
                      terminalQuoted(directory_));
}

} // namespace wendrix::cli
