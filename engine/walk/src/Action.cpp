#include "wendrix/walk/Action.h"

#include "wendrix/fs/Paths.h"
#include "wendrix/match/PatternError.h"
#include "wendrix/pass/PassMemory.h"
#include "wendrix/pass/RewriteFiles.h"
#include "wendrix/seam/JournalMessages.h"
#include "wendrix/seam/Messages.h"
#include "wendrix/seam/PlanMessages.h"
#include "wendrix/seam/RunError.h"
#include "wendrix/seam/RunJournal.h"
#include "wendrix/walk/SubdirectoryRun.h"

#include <csignal>

namespace wendrix {

namespace {

// The real path of the run's start, for the journal's records.
std::string realPathOf(FileOps& files, const std::string& directory) {
    std::error_code ec;
    const int fd = files.openDirectory(directory, ec);
    if (fd < 0)
        return directory;
    std::string real = files.realPathAt(fd, ".").value_or(directory);
    files.close(fd, ec);
    return real;
}

// The journal (or the list of copies) opens before any page: a journal that may not be used
// stops the run here, with every page as it was.
bool beginLedger(RunContext& run, const std::string& directory) {
    CopyLedger* ledger = run.ledger();
    if (!ledger)
        return true;
    const std::string& opened = run.startPath.empty() ? directory : run.startPath;
    try {
        for (const std::string& note : ledger->begin(realPathOf(run.files, opened)))
            run.sink.note({note});
        return true;
    } catch (const RunFailure& failure) {
        RunError error = failure.error();
        if (error.number != ownMessage) // a refusal says all itself
            error.description = messages::journalNotStarted() + error.description;
        reportRunError(run, error, LeftAloneReason::RunRefused);
        return false;
    }
}

MatchMode modeOf(const RunRequest& request, const RunMatchers& matchers) {
    MatchMode mode;
    static_cast<MatchFlags&>(mode) = request.match;
    if (request.match.pairs) {
        mode.pairsOrigin = request.match.pairs->origin;
        mode.pairs = static_cast<std::int64_t>(matchers.search().pairs().size());
    }
    return mode;
}

} // namespace

bool PrepareRun(const RunRequest& state, RunContext& run) {
    PassMemory& memory = passMemoryOf(run);
    try {
        memory.matchers(state);
    } catch (const PatternError& error) {
        reportRunError(run, {ownMessage, error.what()}, LeftAloneReason::RunRefused);
        return false;
    }
    // Again on each call: a front end may give each directory's run a journal of its own.
    if (run.journal)
        run.journal->describeMode(modeOf(state, *memory.runMatchers));
    return true;
}

namespace {

// A page of the plan that the run did not meet is no longer the page the plan was made
// from; a run stopped before its end met only some of them. Each is named as the run names
// its pages, below the start as given.
void listPlanPagesNotMet(RunContext& run, const std::string& directory) {
    if (!run.plan || run.totals.stopped || run.sink.stopRequested())
        return;
    for (const auto& [file, choice] : run.plan->pages)
        if (!run.planPagesMet.contains(file))
            run.changedSincePlan.push_back(joinPath(directory, file));
}

void runPasses(const RunRequest& state, RunContext& run, const std::string& directory) {
    if (!state.where.includeSubdirectories || !state.where.pageNames.empty()) {
        run.sink.directoriesListed({DirectoryList{directory}, 0, 0, false});
        RewriteFiles(state, run, directory);
        return;
    }
    run.lastDirectoryIndex = 0;
    CollectDirectories(state, run, directory);
    RunDirectories(state, run);
}

} // namespace

void RunFrom(const RunRequest& state, RunContext& run, const std::string& directory) {
    if (!PrepareRun(state, run))
        return;
    // A file-size limit must fail the write, which is reported, not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    if (!beginLedger(run, directory))
        return;
    runPasses(state, run, directory);
    listPlanPagesNotMet(run, directory);
    if (!run.changedSincePlan.empty())
        run.sink.note({messages::changedSincePreview(run.changedSincePlan)});
}

void RunAction(const RunRequest& state, RunContext& run, const std::string& directory) {
    // Texts that cannot be searched for are refused before any question.
    if (!PrepareRun(state, run))
        return;
    if (!state.where.includeSubdirectories) {
        RunFrom(state, run, directory);
        return;
    }
    const std::optional<std::int64_t> depth = AskDepth(run.questions, run.sink);
    if (!depth)
        return;
    RunRequest asked = state;
    asked.where.depth = *depth;
    RunFrom(asked, run, directory);
}

} // namespace wendrix
