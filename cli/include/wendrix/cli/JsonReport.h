#pragma once
// A run told as JSON Lines on standard output, for scripts: a page with its counts, an error
// with its page and message, any other message, and the summary; with --undo, what was put
// back. The objects and their fields are a promise, listed in --help.

#include "wendrix/cli/Console.h"
#include "wendrix/cli/OutputFormats.h"
#include "wendrix/engine/Journal.h"
#include "wendrix/engine/Run.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wendrix::cli {

// A printer of the run's records: pages are told in the order of their pass, whereas a page
// saved in a batch is done after later pages that failed; an error comes with its page, when
// it is one of the pass's, before that page's object.
class JsonReport : public RunPrinter {
public:
    explicit JsonReport(Console& console) : console_(console) {}

    void passBegins(const std::string& directory, const std::vector<std::string>& pages) override;
    // A page object when the page had replacements or changed (saved, or with a dry run
    // would be).
    void pageDone(const PageDone& page) override;
    void leftAlone(const LeftAlone& left) override;
    void note(const RunNote& note) override;
    void rulesWritten(const RulesWritten& rules) override;
    void passEnded(const DirectoryDone& done) override;
    void summary(const RunTotals& totals, const Summary& summary) override;

private:
    static std::string error(const std::string* path, const std::string& message);
    void tellDonePages();
    void tellAll();

    Console& console_;
    // The lines of pages done before an earlier page of the pass, by their index.
    std::map<std::size_t, std::vector<std::string>> done_;
    std::size_t nextPage_ = 0; // the index of the next page to tell
};

// The undo object for result, on standard output; the messages still go to standard error.
void reportUndoAsJson(Console& console, const UndoResult& result, int exitStatus);

} // namespace wendrix::cli
