#pragma once

#include "wendrix/cli/Console.h"
#include "wendrix/cli/TerminalDialogs.h"
#include "wendrix/diff/UnifiedDiff.h"
#include "wendrix/seam/MainState.h"
#include "wendrix/seam/RunContext.h"
#include "wendrix/seam/RunObserver.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wendrix::cli {

// Follows a run on the terminal: a line per changed page, the progress line, the diff's
// lines, and a stop when a signal asked for one.
class TerminalObserver : public RunObserver {
public:
    struct Options {
        bool pageLines = true; // one line per changed page
        UnifiedDiff* diff = nullptr;
    };

    TerminalObserver(Console& console, TerminalDialogs& dialogs, const MainState& state,
                     Options options);

    // The tally of the run followed; set before it starts.
    void watch(const RunTotals& totals) { totals_ = &totals; }
    // A run from a directory begins: its directories are counted once they are collected.
    void runBegins();
    // In the pages counted as changed.
    std::int64_t replacements() const { return replacements_; }

    void passBegins(const std::string& directory, const std::vector<std::string>& pages) override;
    void pageBegins(std::size_t index) override;
    void pageDone(std::size_t index, const PageOutcome& outcome) override;
    bool stopRequested() override;
    PageLines* pageLines() override { return options_.diff; }

private:
    std::string pathOf(std::size_t index) const;
    void showProgress();

    Console& console_;
    TerminalDialogs& dialogs_;
    const MainState& state_;
    const RunTotals* totals_ = nullptr;
    const Options options_;

    std::string directory_; // of the pass going on
    std::vector<std::string> pages_;
    bool collected_ = false;            // the directories of this run are counted
    std::int64_t directoriesKnown_ = 0; // of every run so far
    std::int64_t pagesDone_ = 0;
    std::int64_t pagesChangedSeen_ = 0; // totals.pagesChanged at the last page done
    std::int64_t replacements_ = 0;
};

} // namespace wendrix::cli
