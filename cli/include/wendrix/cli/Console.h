#pragma once

#include "wendrix/cli/ProgressLine.h"
#include "wendrix/engine/Diff.h"

#include <optional>
#include <string>
#include <string_view>

namespace wendrix::cli {

// Where the front end writes: results and the diff on standard output, errors on standard
// error, and on a terminal the progress line, which anything else written clears first.
class Console : public DiffOutput {
public:
    // progressWanted: draw the progress line when standard error is a terminal.
    // resultsOnError: the result lines go to standard error, so that standard output holds
    // the diff alone, for patch and a pager.
    explicit Console(bool progressWanted, bool resultsOnError = false);
    ~Console() override;
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Bytes for standard output, buffered.
    void write(std::string_view bytes) override;
    // A line of its own on standard output (or standard error), passed on at once so that a
    // reader sees the run go on.
    void result(std::string_view line);
    // "wendrix-cli: " and text on standard error.
    void error(std::string_view text) override;
    void progress(const std::string& counts, const std::string& place);
    void clearProgress();
    // Writes out what standard output holds.
    void flush();

    static bool isTerminal(int fd);

    // status, or where standard output could not all be written (a full disk, a closed
    // pipe, /dev/full) Trouble after a message saying so: a script must not take a cut diff
    // or cut JSON for the whole.
    static int checkedOutput(int status);
    // From now on a closed output pipe (EPIPE) is no error to speak of, as for grep: for a
    // run that writes no page, whose output is all it makes.
    static void endSilentlyOnClosedPipe();

private:
    // A line of its own on standard error, after what standard output held.
    void toError(std::string_view text);

    std::optional<ProgressLine> progress_;
    bool outputOnTerminal_;
    bool resultsOnError_;
};

} // namespace wendrix::cli
