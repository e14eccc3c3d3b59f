#include "wendrix/cli/FilterMode.h"

#include "wendrix/cli/CliMessages.h"
#include "wendrix/cli/CliRun.h"
#include "wendrix/cli/ExitStatus.h"
#include "wendrix/cli/OutputFormats.h"
#include "wendrix/cli/TerminalPrinter.h"
#include "wendrix/cli/UsageErrors.h"
#include "wendrix/engine/Run.h"
#include "wendrix/text/Text.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace wendrix::cli {

namespace {

// The options that would write or keep something beside the output, or that need pages
// (links only reads a page whole before its lines, which a stream cannot be). --plan joins
// them where it exists, and every output format, whose lines would mix with the text.
std::vector<const char*> refusedInFilter() {
    std::vector<const char*> refused{"--backup",     "--backup-suffix", "--diff",
                                     "--keep-times", "--recursive",     "--depth",
                                     "--exclude",    "--exclude-dir",   "--plan",
                                     "--links-only", "--in-scripts",    "--write-redirects"};
    for (const OutputFormat& format : outputFormats())
        refused.push_back(format.option);
    return refused;
}

} // namespace

// Pipes, sockets and regular files count as input to filter. A terminal or another character
// device such as /dev/null does not, nor does a closed descriptor, on which fstat fails.
bool standardInputFilters() {
    struct stat input {};
    if (::fstat(STDIN_FILENO, &input) != 0)
        return false;
    return S_ISFIFO(input.st_mode) || S_ISSOCK(input.st_mode) || S_ISREG(input.st_mode);
}

bool filterRefusals(const CLI::App& app, const CliOptions& options) {
    std::vector<std::string> refused;
    for (const char* name : refusedInFilter()) {
        const CLI::Option* option = app.get_option_no_throw(name);
        if (option && option->count() > 0)
            refused.push_back(option->get_name());
    }
    if (options.pairsFile == std::string("-"))
        refused.push_back("-f -");
    if (refused.empty())
        return true;
    std::vector<std::string> lines;
    lines.reserve(refused.size());
    for (const std::string& name : refused)
        lines.push_back(text::fill(
            text::tr("%1 cannot be used when filtering standard input (no PATH given)"), {name}));
    tellUsageError(lines);
    return false;
}

int runFilter(const CliOptions& options, Console& console, FileOps& files, int ttyFd) {
    // A closed output pipe ends a filter at once and without a word, as it ends grep, even
    // where SIGPIPE was left ignored for it: what it had to say went nowhere.
    std::signal(SIGPIPE, SIG_DFL);
    std::optional<RunRequest> asked = runStateFor(options, console);
    if (!asked)
        return Trouble;
    TerminalDialogs dialogs(console, ttyFd);
    NoPointers pointers;
    TerminalPrinter printer(console, dialogs, {false});
    RunServices services{dialogs, printer, files, pointers, terminalPrompt()};
    // Standard output is the filter's own: nothing else of the run's may go there.
    const std::optional<std::int64_t> replacements =
        Filter(*asked, services, STDIN_FILENO, STDOUT_FILENO, standardInputName());
    return replacements ? PassedThrough : Trouble;
}

} // namespace wendrix::cli
