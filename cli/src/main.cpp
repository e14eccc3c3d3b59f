// wendrix-cli: the engine's run from a terminal, for sites reached over SSH and for scripts.

#include "wendrix/cli/CliMessages.h"
#include "wendrix/cli/CliOptions.h"
#include "wendrix/cli/CliRun.h"
#include "wendrix/cli/Console.h"
#include "wendrix/cli/ExitStatus.h"
#include "wendrix/cli/FilterMode.h"
#include "wendrix/cli/JournalCommands.h"
#include "wendrix/cli/JournalUpkeep.h"
#include "wendrix/cli/OutputFormats.h"
#include "wendrix/cli/PathOperands.h"
#include "wendrix/cli/RunCompletions.h"
#include "wendrix/cli/StopSignals.h"
#include "wendrix/cli/TerminalQuoting.h"
#include "wendrix/cli/UsageErrors.h"
#include "wendrix/engine/Files.h"
#include "wendrix/seam/ShownText.h"
#include "wendrix/text/Text.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <variant>

using namespace wendrix::cli;

namespace {

// The texts follow the environment, as those of terminal programs do; English by default.
void chooseLanguage() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    wendrix::text::findCatalogues(self.parent_path().string());
    wendrix::text::useLanguage(wendrix::text::languageOfEnvironment());
}

// The terminal --ask asks on, or -1 (with the message) when there is none; -2 without --ask.
int askingTerminal(const CliOptions& options) {
    if (!options.request.how.confirmEach)
        return -2;
    const int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
    if (tty < 0)
        tellUsageError({noTerminalToAskOn()}, false);
    return tty;
}

int run(int argc, char** argv) {
    std::variant<CliOptions, int> parsed = parseOptions(argc, argv);
    if (const int* status = std::get_if<int>(&parsed))
        return *status;
    const CliOptions& options = std::get<CliOptions>(parsed);
    Console console(!options.quiet && !options.filter && !outputTaken(options), options.diff);
    wendrix::PosixFileOps files;
    if (options.finishUpkeep)
        return finishUpkeep(files);
    if (!options.completeRuns.empty())
        return printRunCompletions(files, options.completeRuns);
    if (options.listRuns)
        return listRuns(console, files, options.json);
    if (options.undo)
        return undoRun(console, files, options.undoNumber, options.quiet, options.json);
    const int tty = askingTerminal(options);
    if (tty == -1)
        return Trouble;
    // A filter touches nothing, so a signal may end it at once, as it ends sed.
    if (options.filter)
        return runFilter(options, console, files, tty < 0 ? -1 : tty);
    catchStopSignals();
    Journals journals;
    exitLeavingUpkeep(runReplacement(options, console, files, tty < 0 ? -1 : tty, journals),
                      journals);
}

} // namespace

int main(int argc, char** argv) {
    chooseLanguage();
    // Names and page text in the engine's messages reach a terminal quoted.
    wendrix::setShownTextStyle(&terminalQuoted);
    try {
        return Console::checkedOutput(run(argc, argv));
    } catch (const std::filesystem::filesystem_error& error) {
        // A path the checks let through may still need a working directory that is gone.
        const std::string message = workingDirectoryGone() ? noWorkingDirectory() : error.what();
        std::fprintf(stderr, "wendrix-cli: %s\n", terminalLines(message).c_str());
        return Trouble;
    }
}
