#include "wendrix/cli/CliRun.h"

#include "wendrix/cli/Counted.h"
#include "wendrix/cli/ExitStatus.h"
#include "wendrix/cli/JournalCommands.h"
#include "wendrix/cli/StopSignals.h"
#include "wendrix/cli/TerminalDialogs.h"
#include "wendrix/cli/TerminalObserver.h"
#include "wendrix/cli/UnifiedDiff.h"
#include "wendrix/seam/FileOps.h"
#include "wendrix/seam/Messages.h"
#include "wendrix/walk/Action.h"

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace wendrix::cli {

namespace {

MainState stateFor(const CliOptions& options) {
    MainState state;
    state.caseSensitive = options.caseSensitive;
    state.searchText = options.search;
    state.replaceText = options.replace;
    state.confirmEach = options.ask;
    state.keepBackup = options.backup;
    state.reportWhenDone = false; // the summary line says it
    state.includeSubdirectories = options.depth > 0;
    state.depth = options.depth;
    // The terminal's own line break: a CR would be taken for the end of a CR LF line.
    state.lineBreak = '\n';
    state.lineLabel = messages::englishPromptLabels.line;
    state.replaceLabel = messages::englishPromptLabels.replace;
    state.dryRun = options.dryRun;
    state.patterns = options.patterns;
    state.forcedEncoding = options.encoding;
    return state;
}

bool colourWanted(ColorWhen when) {
    return when == ColorWhen::Always ||
           (when == ColorWhen::Auto && Console::isTerminal(STDOUT_FILENO));
}

std::string summary(const TerminalObserver& observer, const RunTotals& totals, bool dryRun) {
    std::string line =
        messages::runTotals(observer.replacements(), totals.pagesChanged, totals.directories);
    if (dryRun)
        line += " (dry run: nothing was written)";
    return line;
}

// The start directory as the journal lists it, the same from any working directory.
std::string absoluteDirectory(const std::string& directory) {
    std::string path = std::filesystem::absolute(directory).lexically_normal().string();
    if (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

int runReplacement(const CliOptions& options, Console& console, FileOps& files, int ttyFd) {
    MainState state = stateFor(options);
    TerminalDialogs dialogs(console, ttyFd);
    NoPointers pointers;
    UnifiedDiff diff(console, colourWanted(options.color));
    diff.holdPages(options.ask);
    TerminalObserver observer(console, dialogs, state,
                              {!options.quiet, options.diff ? &diff : nullptr});
    RunContext run(dialogs, pointers, observer, files);
    observer.watch(run.totals);

    for (const std::string& directory : options.directories) {
        if (stopSignal() != 0)
            break;
        // One journal, so one undo, for each directory given.
        std::unique_ptr<StoredRunJournal> journal;
        if (!options.dryRun && !options.noJournal)
            journal = openRunJournal(
                files, {absoluteDirectory(directory), state.searchText, state.replaceText});
        run.journal = journal.get();
        diff.setRoot(directory);
        observer.runBegins();
        RunFrom(state, run, directory);
        if (journal)
            journal->finish();
    }

    console.clearProgress();
    if (!options.quiet)
        console.result(summary(observer, run.totals, options.dryRun));
    if (stopSignal() != 0)
        console.error("interrupted: the pages not reached were left as they were");
    return exitStatusOf(run.totals, stopSignal());
}

} // namespace wendrix::cli
