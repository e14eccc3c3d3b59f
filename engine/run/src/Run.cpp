/*
 * Takes a request through its checks once and then runs it over a list of target directories.
 * PreparedRun::prepare compiles the matchers and makes the redirect rules; run, preview and diffOf
 * each build a fresh context around those shared matchers. In run the order matters: the plan and
 * the rules' target can refuse the run before a journal exists, the pages come next, and the rules
 * are written last, before the journal is finished. Run joins prepare and run for callers that
 * need no preview, and Filter works apart from them on two descriptors.
 */
#include "wendrix/engine/Run.h"

#include "PlanCheck.h"
#include "ServerRules.h"
#include "wendrix/diff/PageDiff.h"
#include "wendrix/journal/CopyList.h"
#include "wendrix/journal/StatePaths.h"
#include "wendrix/journal/StoredRunJournal.h"
#include "wendrix/match/PatternError.h"
#include "wendrix/match/RunMatchers.h"
#include "wendrix/pass/BackupSuffix.h"
#include "wendrix/pass/PassMemory.h"
#include "wendrix/pass/StreamFilter.h"
#include "wendrix/seam/Messages.h"
#include "wendrix/seam/RunError.h"
#include "wendrix/seam/ScopeMessages.h"
#include "wendrix/walk/Action.h"
#include "wendrix/walk/SubdirectoryRun.h"

#include <filesystem>

namespace wendrix {

// These are defined here, where StoredRunJournal is a complete type: an outcome takes over the
// run's journal, and a pointer that owns a merely declared type could not delete it.
RunOutcome::RunOutcome() = default;
RunOutcome::RunOutcome(RunOutcome&&) noexcept = default;
RunOutcome& RunOutcome::operator=(RunOutcome&&) noexcept = default;
RunOutcome::~RunOutcome() = default;

namespace {

// The start directory as the journal lists it, the same from any working directory.
std::string absoluteDirectory(const std::string& directory) {
    // The path is made normal by its text alone, without resolving links. "/srv/site/./" becomes
    // "/srv/site/" and then loses its last slash; the size test keeps "/" from becoming empty.
    std::string path = std::filesystem::absolute(directory).lexically_normal().string();
    if (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The deepest directory holding every target, as the journal lists the run.
std::string commonDirectory(const std::vector<RunTarget>& targets) {
    // Compares whole path components, so /srv/site and /srv/site2 share /srv and not /srv/site.
    // With /srv/a/x, /srv/a/y and /srv/b the result goes from /srv/a/x to /srv/a and then to /srv.
    // No targets give an empty string.
    std::filesystem::path common;
    for (const RunTarget& target : targets) {
        const std::filesystem::path directory = absoluteDirectory(target.directory);
        if (common.empty()) {
            common = directory;
            continue;
        }
        std::filesystem::path shared;
        for (auto a = common.begin(), b = directory.begin();
             a != common.end() && b != directory.end() && *a == *b; ++a, ++b)
            shared /= *a;
        common = shared;
    }
    return common.string();
}

// A run's context with what the caller lends it and the matchers compiled already.
struct Context {
    Context(RunServices& services, const std::shared_ptr<RunMatchers>& matchers)
        : run(services.questions, services.pointer, services.sink, services.files) {
        run.prompt = services.prompt;
        // Handing over the matchers that prepare compiled lets many contexts share one set.
        passMemoryOf(run).runMatchers = matchers;
    }
    RunContext run;
};

// Backups that the run's page patterns take would be rewritten by the next run.
std::string suffixRefusal(const RunRequest& request) {
    const std::string& suffix = request.how.backupSuffix;
    return suffix.empty() ? std::string() : backupSuffixRefusal(suffix, request.where.patterns);
}

// The run goes from the target's directory, however its messages name it.
void startFrom(RunContext& run, const RunTarget& target) {
    run.startChecked = target.identity;
    // The path is passed on just where the messages show another name for the directory; otherwise
    // it stays empty.
    run.startPath = target.shownAs.empty() ? std::string() : target.directory;
}

// Carries over the counts and the pages changed since the plan. The refusal flag and the journal
// are left to the caller.
RunOutcome outcomeOf(RunContext& run) {
    RunOutcome outcome;
    outcome.totals = run.totals;
    outcome.changedSincePlan = run.changedSincePlan;
    return outcome;
}

} // namespace

PreparedRun::PreparedRun(RunRequest request, std::shared_ptr<RunMatchers> matchers,
                         std::shared_ptr<const PlannedRules> rules)
    : request_(std::move(request)), matchers_(std::move(matchers)), rules_(std::move(rules)) {}

// Whatever can refuse the request is tried before the depth is asked, so nobody answers a question
// for a run that cannot start. Each refusal found here is told to the sink before nullopt is
// returned.
std::optional<PreparedRun> PreparedRun::prepare(const RunRequest& request, Questions& questions,
                                                RunSink& sink) {
    if (const std::string refusal = suffixRefusal(request); !refusal.empty()) {
        sink.leftAlone({{}, LeftAloneReason::RunRefused, ownMessage, refusal, std::nullopt});
        return std::nullopt;
    }
    std::shared_ptr<RunMatchers> matchers;
    std::shared_ptr<const PlannedRules> rules;
    try {
        matchers = std::make_shared<RunMatchers>(request);
        // planRules also throws PatternError, so rules that cannot be made refuse the run in the
        // same way as a bad pattern.
        if (std::optional<PlannedRules> planned = planRules(request, matchers->search()))
            rules = std::make_shared<const PlannedRules>(std::move(*planned));
    } catch (const PatternError& error) {
        sink.leftAlone({{}, LeftAloneReason::RunRefused, ownMessage, error.what(), std::nullopt});
        return std::nullopt;
    }
    for (const std::string& leftOut : matchers->search().leftOut())
        sink.note({leftOut});
    RunRequest asked = request;
    if (request.where.includeSubdirectories && request.where.askDepth) {
        const std::optional<std::int64_t> depth = AskDepth(questions, sink);
        if (!depth)
            return std::nullopt;
        asked.where.depth = *depth;
        // The answer now stands in the request, and each target's run gets a copy of it; left set,
        // the flag would still ask for a depth already given.
        asked.where.askDepth = false;
    }
    return PreparedRun(std::move(asked), std::move(matchers), std::move(rules));
}

RunOutcome PreparedRun::run(const std::vector<RunTarget>& targets, RunServices& services,
                            const RunPlan* plan) const {
    // The texts are checked before the context, the journal and any page, so a refused plan leaves
    // nothing to take back.
    if (plan && plan->holdsTexts()) {
        RunOutcome refused;
        refused.planRefused = planTextsRefusal(*this, targets, services, *plan);
        refused.refused = refused.planRefused.has_value();
        if (refused.refused)
            return refused;
    }
    Context context(services, matchers_);
    RunContext& run = context.run;
    run.plan = plan;
    std::optional<std::string> rulesDirectory;
    // The assignment inside the condition is intended. Just nullopt refuses, with its message
    // already reported; an empty string means that the directory's real path could not be had, and
    // the run goes on.
    if (rules_ && !(rulesDirectory = rulesTargetTaken(*rules_, run))) {
        RunOutcome refused = outcomeOf(run);
        refused.refused = true;
        return refused;
    }
    std::unique_ptr<StoredRunJournal> journal;
    std::unique_ptr<CopyList> copies;
    // Full journaling opens a journal and any other setting a list of copies, while a dry run gets
    // neither and leaves both pointers null.
    if (!request_.how.dryRun && request_.how.journaling == Journaling::Full) {
        RunDescription description;
        description.startDirectory = commonDirectory(targets);
        description.searchText = request_.match.searchText;
        description.replaceText = request_.match.replaceText;
        description.backupSuffix = request_.how.backupSuffix;
        journal = std::make_unique<StoredRunJournal>(services.files, runsDirectory(),
                                                     std::move(description));
        if (services.pruneElsewhere)
            journal->pruneElsewhere();
    } else if (!request_.how.dryRun) {
        copies = std::make_unique<CopyList>(services.files, runsDirectory());
    }
    // The context borrows both objects. The copy list ends with this call, while the journal moves
    // into the outcome below.
    run.journal = journal.get();
    run.copies = copies.get();
    for (const RunTarget& target : targets) {
        if (stopAsked(run))
            break;
        // Each target runs on its own copy of the request, narrowed to its pages, but all share
        // one context, so the totals add up over the targets.
        RunRequest each = request_;
        each.where.pageNames = target.pages;
        startFrom(run, target);
        RunFrom(each, run, target.shown());
    }
    // A stop does not skip this call: writeRules itself then notes that the rules were not
    // written.
    if (rules_ && !run.totals.refused)
        writeRules(*rules_, run, journal.get(),
                   {commonDirectory(targets), *rulesDirectory, request_.how.dryRun,
                    request_.how.journaling == Journaling::Full});
    // Finished after writeRules, which may still add the rules' file to the journal.
    if (journal)
        journal->finish();
    RunOutcome outcome = outcomeOf(run);
    outcome.journal = std::move(journal);
    return outcome;
}

RunOutcome PreparedRun::preview(const RunTarget& target, RunServices& services,
                                const RunPlan* plan) const {
    RunRequest preview = request_;
    // A preview goes through the same RunFrom as a real run, so these settings are what keep it
    // from writing, asking about each change or reporting at the end. No journal or copy list is
    // attached either.
    preview.how.dryRun = true;
    preview.how.confirmEach = false;
    preview.how.reportWhenDone = false;
    preview.where.pageNames = target.pages;
    Context context(services, matchers_);
    startFrom(context.run, target);
    context.run.plan = plan;
    RunFrom(preview, context.run, target.shown());
    return outcomeOf(context.run);
}

bool PreparedRun::diffOf(const RunTarget& target, const std::string& file, const PageChoice& choice,
                         DiffOutput& output, RunServices& services) const {
    Context context(services, matchers_);
    return WritePageDiff(request_, context.run, target.directory, file, choice, output);
}

RunOutcome Run(const RunRequest& request, const std::vector<RunTarget>& targets,
               RunServices& services, const RunPlan* plan) {
    const std::optional<PreparedRun> prepared =
        PreparedRun::prepare(request, services.questions, services.sink);
    // prepare has told the reason already, except where the depth went unanswered, so the outcome
    // carries just the flag.
    if (!prepared) {
        RunOutcome refused;
        refused.refused = true;
        return refused;
    }
    return prepared->run(targets, services, plan);
}

// Returns FilterStream's result, or nullopt after the failure has been reported. The caller opens
// the descriptors; name serves the messages.
std::optional<std::int64_t> Filter(const RunRequest& request, RunServices& services, int in,
                                   int out, const std::string& name) {
    RunContext run(services.questions, services.pointer, services.sink, services.files);
    run.prompt = services.prompt;
    if (request.match.linksOnly) {
        reportRunError(run, {ownMessage, messages::linksOnlyNotInFilter()},
                       LeftAloneReason::RunRefused);
        return std::nullopt;
    }
    try {
        return FilterStream(request, run, {in, out, name});
    } catch (const FilterCut& cut) {
        reportRunError(run, cut.error());
        // The output had already begun, so besides the error a note gives the line where it broke
        // off.
        run.sink.note({name + ": " + messages::filterOutputIncomplete(cut.line())});
    } catch (const PatternError& error) {
        reportRunError(run, {ownMessage, error.what()}, LeftAloneReason::RunRefused);
    } catch (const RunFailure& failure) {
        reportRunError(run, failure.error());
    } catch (const std::system_error& error) {
        reportRunError(run, runErrorFrom(error.code(), name));
    }
    return std::nullopt;
}

} // namespace wendrix
