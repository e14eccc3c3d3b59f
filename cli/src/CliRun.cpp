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

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
    state.threads = options.jobs;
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

int runReplacement(const CliOptions& options, Console& console, FileOps& files, int ttyFd,
                   Journals& journals) {
    MainState state = stateFor(options);
    TerminalDialogs dialogs(console, ttyFd);
    NoPointers pointers;
    UnifiedDiff diff(console, colourWanted(options.color));
    TerminalObserver observer(console, dialogs, state,
                              {!options.quiet, options.diff ? &diff : nullptr});
    RunContext run(dialogs, pointers, observer, files);
    observer.watch(run.totals);

    for (const std::string& directory : options.directories) {
        if (stopSignal() != 0)
            break;
        // One journal, so one undo, for each directory given.
        std::unique_ptr<StoredRunJournal> journal;
        std::unique_ptr<CopyList> copies;
        if (!options.dryRun && !options.noJournal)
            journal = openRunJournal(
                files, {absoluteDirectory(directory), state.searchText, state.replaceText});
        else if (!options.dryRun)
            copies = openCopyList(files);
        run.journal = journal.get();
        run.copies = copies.get();
        observer.runBegins();
        RunFrom(state, run, directory);
        if (journal) {
            journal->finish();
            journals.push_back(std::move(journal));
        }
    }

    console.clearProgress();
    if (!options.quiet)
        console.result(summary(observer, run.totals, options.dryRun));
    if (stopSignal() != 0)
        console.error("interrupted: the pages not reached were left as they were");
    return exitStatusOf(run.totals, stopSignal());
}

void exitLeavingUpkeep(int status, const Journals& journals) {
    const bool upkeep = std::any_of(journals.begin(), journals.end(),
                                    [](const auto& journal) { return journal->upkeepGoesOn(); });
    if (!upkeep)
        std::exit(status);
    // What is left of the oldest runs goes with the next run: each is dropped manifest
    // first, so none is misread meanwhile.
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace wendrix::cli
