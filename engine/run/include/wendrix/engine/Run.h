#pragma once
// The engine's way in for a run: what "&Action" and wendrix-cli do, the preview that lists
// what such a run would replace, the apply of a preview's picks, and a filter of one stream.
// Each owns the order of a run's steps and its journal: the texts are checked and compiled
// before anything is asked or touched, the depth is asked where the request wants it, the
// journal opens before the first page, and the pages of a plan that the run did not meet are
// told at its end. What the run does comes back as records through the sink; the printers'
// helpers (the window's boxes, two printers at once) come with it.

#include "wendrix/plan/PlanFile.h"
#include "wendrix/seam/FileOps.h"
#include "wendrix/seam/Occurrences.h"
#include "wendrix/seam/Questions.h"
#include "wendrix/seam/RunBoxes.h"
#include "wendrix/seam/RunContext.h"
#include "wendrix/seam/RunRequest.h"
#include "wendrix/seam/RunSink.h"
#include "wendrix/seam/SinkList.h"
#include "wendrix/seam/WindowServices.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wendrix {

class DiffOutput;
class RunMatchers;
struct PlannedRules;
class StoredRunJournal;

// What a front end lends a run.
struct RunServices {
    Questions& questions;
    RunSink& sink;
    FileOps& files;
    MousePointers& pointer;
    PromptStyle prompt{}; // how the question before a replacement is worded
    // The journal's old runs beyond its limits are dropped by a process of the front end's
    // own when it ends, not by the journal beside the next run.
    bool pruneElsewhere = false;
};

// A directory to run from, and the pages of it named on their own (none: its pages by the
// request's patterns).
struct RunTarget {
    std::string directory;
    std::vector<std::string> pages;
    // The directory as the front end found it when it checked the operand: reached by its
    // path again when its turn comes, one found in its place then is left alone.
    std::optional<FileIdentity> identity;
    // What the run's messages and records call the directory, where not its path: a plan's
    // run names its pages as a run from its start does.
    std::string shownAs;

    const std::string& shown() const { return shownAs.empty() ? directory : shownAs; }
};

struct RunOutcome {
    RunTotals totals;
    bool refused = false; // the texts, the depth or the journal: nothing was touched
    // Pages of the plan left alone because they changed since the preview.
    std::vector<std::string> changedSincePlan;
    // A plan file's line that its page says otherwise than: nothing was touched.
    std::optional<PlanRefusal> planRefused;
    // The journal the run kept, where it kept one: dropping old runs may go on in it after
    // the run, so a front end holds it until that is done.
    std::unique_ptr<StoredRunJournal> journal;

    RunOutcome();
    RunOutcome(RunOutcome&&) noexcept;
    RunOutcome& operator=(RunOutcome&&) noexcept;
    ~RunOutcome();
};

// A run's texts checked and compiled, and its depth asked where the request wants it: the
// first steps of every run, done once, before any dialog of the front end's or any page.
class PreparedRun {
public:
    // Nothing when the texts cannot be searched for (told to the sink as a refusal) or the
    // depth question was cancelled or not answered with a number (after a note).
    static std::optional<PreparedRun> prepare(const RunRequest& request, Questions& questions,
                                              RunSink& sink);

    // The request as the run takes it: with the depth answered.
    const RunRequest& request() const { return request_; }

    // A run from each target in turn under one journal, so that one undo takes back all it
    // did; a stop ends it before the next target. With a plan, only the plan's picks, and
    // with a plan file's texts, nothing before they are held against the pages. The
    // redirect rules the request asks for are checked first and written last, once the pages
    // are done, also where some failed (the map is the map), but not after a stop.
    RunOutcome run(const std::vector<RunTarget>& targets, RunServices& services,
                   const RunPlan* plan = nullptr) const;
    // What run() would replace, told to the sink's occurrence listener: nothing is written,
    // kept or asked. With a plan, in its pages still as it saw them.
    RunOutcome preview(const RunTarget& target, RunServices& services,
                       const RunPlan* plan = nullptr) const;
    // The diff of the picks of one page of a preview (file below the target's directory).
    // False when the page changed since; throws RunFailure when it cannot be read.
    bool diffOf(const RunTarget& target, const std::string& file, const PageChoice& choice,
                DiffOutput& output, RunServices& services) const;

private:
    PreparedRun(RunRequest request, std::shared_ptr<RunMatchers> matchers,
                std::shared_ptr<const PlannedRules> rules);

    RunRequest request_;
    std::shared_ptr<RunMatchers> matchers_;
    // The redirect rules written once the pages are done, where the request asks for them.
    std::shared_ptr<const PlannedRules> rules_;
};

// prepare() and run() in one.
RunOutcome Run(const RunRequest& request, const std::vector<RunTarget>& targets,
               RunServices& services, const RunPlan* plan = nullptr);

// A filter in a pipe: the bytes of in go to out with the texts replaced, asking on the way
// when the request asks; name names the input in messages. The replacements made, or nothing
// after the record that says why.
std::optional<std::int64_t> Filter(const RunRequest& request, RunServices& services, int in,
                                   int out, const std::string& name);

} // namespace wendrix
