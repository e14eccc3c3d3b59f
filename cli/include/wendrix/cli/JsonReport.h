#pragma once
// A run told as JSON Lines on standard output, for scripts: a page with its counts, an error
// with its page and message, any other message, and the summary; with --undo, what was put
// back. The objects and their fields are a promise, listed in --help.

#include "wendrix/cli/Console.h"
#include "wendrix/journal/UndoRun.h"
#include "wendrix/seam/FileOps.h"
#include "wendrix/seam/RunContext.h"
#include "wendrix/seam/RunObserver.h"
#include "wendrix/seam/WindowServices.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wendrix::cli {

class JsonReport {
public:
    explicit JsonReport(Console& console) : console_(console) {}

    // An error of the run: it belongs to the page done next when that page failed, to no
    // page otherwise.
    void errorHeard(const std::string& message);
    void message(const std::string& message);
    // A pass over pages begins, and ends: pages are told in the order of the pass, whereas
    // a page saved in a batch is done after later pages that failed.
    void passBegins();
    void passEnded();
    // A page is done: a page object when it had replacements or changed (saved, or with a
    // dry run would be), after the errors that made it fail.
    void pageDone(std::size_t index, const std::string& path, const PageOutcome& outcome,
                  bool changed);
    // The errors heard so far belong to no page.
    void settleErrors();
    struct Summary {
        std::int64_t replacements = 0; // in the pages changed
        bool dryRun = false;
        bool interrupted = false;
        int exitStatus = 0;
    };
    void summary(const RunTotals& totals, const Summary& summary);

private:
    static std::string error(const std::string* path, const std::string& message);
    void tellDonePages();

    Console& console_;
    std::vector<std::string> heard_; // errors waiting for their page
    // The lines of pages done before an earlier page of the pass, by their index.
    std::map<std::size_t, std::vector<std::string>> done_;
    std::size_t nextPage_ = 0; // the index of the next page to tell
};

// The engine's boxes for a run told as JSON: each goes to the terminal as without JSON, and
// its text into the report.
class JsonDialogs : public Dialogs {
public:
    JsonDialogs(Dialogs& terminal, JsonReport& report) : terminal_(terminal), report_(report) {}

    Answer messageBox(const std::string& text, Buttons buttons) override;
    std::optional<std::string> inputBox(const std::string& prompt,
                                        const std::string& defaultAnswer) override {
        return terminal_.inputBox(prompt, defaultAnswer);
    }
    Answer errorBox(const std::string& text, bool& muteFurther) override;

private:
    Dialogs& terminal_;
    JsonReport& report_;
};

// The undo object for result, on standard output; the messages still go to standard error.
void reportUndoAsJson(Console& console, const UndoResult& result, int exitStatus);

} // namespace wendrix::cli
