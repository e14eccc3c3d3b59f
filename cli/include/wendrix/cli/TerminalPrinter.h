#pragma once

#include "wendrix/cli/Console.h"
#include "wendrix/cli/TerminalDialogs.h"
#include "wendrix/engine/Diff.h"
#include "wendrix/engine/Run.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wendrix::cli {

// Prints a run on the terminal: a line per changed page, the progress line, the diff's
// lines (the redirect rules' among them), what was left alone and the run's notes on standard
// error, and a stop when a signal asked for one.
class TerminalPrinter : public RunSink {
public:
    struct Options {
        bool pageLines = true; // one line per changed page
        bool asks = false;     // the run asks on the terminal: each page is named first
        UnifiedDiff* diff = nullptr;
        OccurrenceListener* occurrences = nullptr; // where each occurrence goes, for a plan
    };

    TerminalPrinter(Console& console, TerminalDialogs& dialogs, Options options);

    // In the pages counted as changed.
    std::int64_t replacements() const { return replacements_; }

    void directoriesListed(const DirectoriesListed& listed) override;
    void passBegins(const std::string& directory, const std::vector<std::string>& pages) override;
    void pageBegins(std::size_t index) override;
    void pageDone(const PageDone& page) override;
    void leftAlone(const LeftAlone& left) override;
    void note(const RunNote& note) override;
    void rulesWritten(const RulesWritten& rules) override;
    bool stopRequested() override;
    PageLines* pageLines() override { return options_.diff; }
    OccurrenceListener* occurrences() override { return options_.occurrences; }

private:
    std::string pathOf(std::size_t index) const;
    void showProgress();

    Console& console_;
    TerminalDialogs& dialogs_;
    const Options options_;

    std::string directory_; // of the pass going on
    std::vector<std::string> pages_;
    std::int64_t directoriesKnown_ = 0; // of every run so far
    std::int64_t directoriesBegun_ = 0;
    std::int64_t pagesDone_ = 0;
    std::int64_t replacements_ = 0;
};

} // namespace wendrix::cli
