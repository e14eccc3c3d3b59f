#include "wendrix/cli/TerminalPrinter.h"

#include "wendrix/cli/CliMessages.h"
#include "wendrix/cli/StopSignals.h"
#include "wendrix/cli/TerminalQuoting.h"
#include "wendrix/engine/Files.h"
#include "wendrix/seam/RunError.h"

#include <algorithm>

namespace wendrix::cli {

TerminalPrinter::TerminalPrinter(Console& console, TerminalDialogs& dialogs, Options options)
    : console_(console), dialogs_(dialogs), options_(options) {}

// Each run from a directory lists the directories it will work before its first pass; a cap
// may have left a walk's last level out.
void TerminalPrinter::directoriesListed(const DirectoriesListed& listed) {
    directoriesKnown_ += std::min<std::int64_t>(
        listed.lastIndex + 1, static_cast<std::int64_t>(listed.directories.size()));
}

void TerminalPrinter::passBegins(const std::string& directory,
                                 const std::vector<std::string>& pages) {
    ++directoriesBegun_;
    directory_ = directory;
    pages_ = pages;
    showProgress();
}

void TerminalPrinter::pageBegins(std::size_t index) {
    if (options_.asks)
        dialogs_.pageBegins(pathOf(index));
    showProgress();
}

void TerminalPrinter::pageDone(const PageDone& page) {
    ++pagesDone_;
    // Pages are saved in batches after their work, so the count moves here too.
    showProgress();
    if (options_.diff)
        options_.diff->pageSettled(page.path, page.changed);
    if (!page.changed)
        return;
    replacements_ += page.replacements;
    if (options_.pageLines)
        console_.result(pageResult(terminalQuoted(page.path), page.replacements));
}

void TerminalPrinter::leftAlone(const LeftAlone& left) {
    console_.error(terminalLinesOf(left.description));
}

void TerminalPrinter::note(const RunNote& note) {
    console_.error(terminalLinesOf(note.text));
}

// The rules' diff follows the pages' diffs, as they were written after the pages.
void TerminalPrinter::rulesWritten(const RulesWritten& rules) {
    if (!options_.diff)
        return;
    try {
        diffTexts(*options_.diff, rules.diffName, rules.before, rules.after);
    } catch (const RunFailure& failure) {
        console_.error(terminalLinesOf(failure.error().description));
    }
}

bool TerminalPrinter::stopRequested() {
    return stopSignal() != 0;
}

std::string TerminalPrinter::pathOf(std::size_t index) const {
    return index < pages_.size() ? joinPath(directory_, pages_[index]) : directory_;
}

void TerminalPrinter::showProgress() {
    console_.progress(progressCounts(directoriesBegun_, directoriesKnown_, pagesDone_),
                      terminalQuoted(directory_));
}

} // namespace wendrix::cli
