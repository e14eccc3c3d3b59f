#include "wendrix/cli/CliRun.h"
#include "wendrix/cli/JournalUpkeep.h"

#include "wendrix/cli/CliMessages.h"
#include "wendrix/cli/ExitStatus.h"
#include "wendrix/cli/JournalCommands.h"
#include "wendrix/cli/OutputFormats.h"
#include "wendrix/cli/PairsInput.h"
#include "wendrix/cli/PathOperands.h"
#include "wendrix/cli/PlanRun.h"
#include "wendrix/cli/ReplacementHabits.h"
#include "wendrix/cli/StopSignals.h"
#include "wendrix/cli/TerminalDialogs.h"
#include "wendrix/cli/TerminalPrinter.h"
#include "wendrix/cli/UsageErrors.h"
#include "wendrix/engine/Diff.h"
#include "wendrix/engine/Run.h"
#include "wendrix/seam/Messages.h"
#include "wendrix/seam/RunError.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace wendrix::cli {

namespace {

RunRequest stateFor(const CliOptions& options) {
    RunRequest state = options.request;
    state.where.includeSubdirectories = state.where.depth > 0;
    state.how.reportWhenDone = false; // the summary line says it
    state.how.journaling = options.noJournal ? Journaling::CopiesOnly : Journaling::Full;
    return state;
}

// Auto looks at standard output itself, so a diff piped into another program carries no colour
// codes unless --color always asks for them.
bool colourWanted(ColorWhen when) {
    return when == ColorWhen::Always ||
           (when == ColorWhen::Auto && Console::isTerminal(STDOUT_FILENO));
}

std::string summary(const TerminalPrinter& printer, const RunTotals& totals, bool dryRun) {
    const std::string line =
        messages::runTotals(printer.replacements(), totals.pagesChanged, totals.directories);
    return dryRun ? dryRunSummary(line) : line;
}

// Texts that cannot be searched for are a usage error: with --json its one error object
// stands in for the run's.
class RefusalAsJson : public RunSink {
public:
    void leftAlone(const LeftAlone& left) override {
        tellUsageErrorAsJson(terminalLinesOf(left.description));
    }
};

// The run with its texts checked and compiled, or nothing after the refusal is told.
std::optional<PreparedRun> prepared(const RunRequest& state, Questions& questions,
                                    RunSink& printer) {
    RefusalAsJson refusal;
    SinkList told({&printer, &refusal});
    return PreparedRun::prepare(state, questions, told);
}

} // namespace

// The terminal's own line break: a CR would be taken for the end of a CR LF line.
PromptStyle terminalPrompt() {
    return {"\n", text::tr(messages::promptLineLabel), text::tr(messages::promptReplaceLabel)};
}

std::optional<RunRequest> runStateFor(const CliOptions& options, Console& console) {
    RunRequest state = stateFor(options);
    if (options.pairsFile) {
        std::optional<PairsText> pairs = readPairs(
            {*options.pairsFile, options.request.match.address, options.trustStdinMap}, console);
        if (!pairs)
            return std::nullopt;
        state.match.pairs = std::move(*pairs);
    }
    if (!options.quiet)
        for (const std::string& warning : replacementHabits(state))
            console.error(warning);
    return state;
}

int runReplacement(const CliOptions& options, Console& console, FileOps& files, int ttyFd,
                   Journals& journals) {
    std::optional<RunRequest> asked = runStateFor(options, console);
    if (!asked)
        return Trouble;
    RunRequest& state = *asked;
    const bool writesNoPage = state.how.dryRun;
    if (writesNoPage)
        Console::endSilentlyOnClosedPipe();
    std::optional<LoadedPlan> plan;
    if (options.applyFile &&
        !(plan = loadPlan(*options.applyFile, console, options.trustStdinPlan)))
        return Trouble;
    if (plan)
        takePlanRequest(plan->start, state);
    const std::vector<RunTarget> targets =
        plan ? std::vector<RunTarget>{planTarget(plan->start)} : runTargetsOf(options.paths);
    std::unique_ptr<PlanOutput> planOutput;
    if (options.planFile &&
        !(planOutput = PlanOutput::open(files, *options.planFile, targets, state, console)))
        return Trouble;
    TerminalDialogs terminal(console, ttyFd);
    NoPointers pointers;
    UnifiedDiff diff(console, colourWanted(options.color));
    const bool outputTakenByFormat = outputTaken(options);
    TerminalPrinter printer(console, terminal,
                            {!options.quiet && !outputTakenByFormat, state.how.confirmEach,
                             options.diff ? &diff : nullptr,
                             planOutput ? &planOutput->listener() : nullptr});
    const std::vector<std::unique_ptr<RunPrinter>> formats = printersFor(options, console);
    std::vector<RunSink*> sinks{&printer};
    for (const auto& format : formats)
        sinks.push_back(format.get());
    SinkList printers(std::move(sinks));
    // One journal for the whole command, so that one undo takes back all it did, however many
    // directories it named: each page's record keeps the directory it must stay inside.
    RunServices services{terminal, printers, files, pointers, terminalPrompt(), true};
    // The engine's own words when the texts cannot be searched for; nothing is touched.
    const std::optional<PreparedRun> run = prepared(state, terminal, printer);
    if (!run)
        return Trouble;
    RunOutcome outcome = run->run(targets, services, plan ? &plan->plan : nullptr);
    if (outcome.planRefused) {
        tellPlanRefused(*options.applyFile, *outcome.planRefused, console);
        return Trouble;
    }
    const std::optional<int> number = outcome.journal ? outcome.journal->number() : std::nullopt;
    if (outcome.journal)
        journals.push_back(std::move(outcome.journal));

    console.clearProgress();
    RunTotals& totals = outcome.totals;
    if (planOutput && !planOutput->finish())
        ++totals.failures;
    int status = exitStatusOf(totals, stopSignal());
    // A plan applied in part says so to a script.
    if (status < Trouble && !outcome.changedSincePlan.empty())
        status = Trouble;
    // A reader that has seen enough (| head) ends a run that writes no page without a word.
    if (writesNoPage && stopSignal() == SIGPIPE)
        return status;
    for (const auto& format : formats)
        format->summary(totals, {state.match, printer.replacements(), options.request.how.dryRun,
                                 stopSignal() != 0, status, number, state.how.backupSuffix});
    if (!outputTakenByFormat && !options.quiet)
        console.result(summary(printer, totals, options.request.how.dryRun));
    if (stopSignal() != 0)
        console.error(interruptedMessage());
    return status;
}

void exitLeavingUpkeep(int status, const Journals& journals) {
    // A run that kept pages may have pushed old runs beyond the journal's limits.
    const bool kept = std::any_of(journals.begin(), journals.end(), [](const auto& journal) {
        return journal->number().has_value();
    });
    status = Console::checkedOutput(status);
    std::fflush(nullptr);
    if (kept)
        startUpkeep();
    if (stopSignal() != 0)
        dieByStopSignal();
    std::exit(status);
}

} // namespace wendrix::cli
