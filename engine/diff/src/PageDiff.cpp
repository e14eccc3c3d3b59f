/*
 * Rewrites one page as a dry run, under a plan that holds only that page, with a UnifiedDiff
 * taking its lines; settling the page lets the held diff out, so a page changed since the preview
 * is left unsettled.
 */
#include "wendrix/diff/PageDiff.h"

#include "wendrix/diff/UnifiedDiff.h"
#include "wendrix/pass/PlannedPage.h"

namespace wendrix {

bool WritePageDiff(RunRequest state, RunContext& run, const std::string& directory,
                   const std::string& file, const PageChoice& choice, DiffOutput& output) {
    state.how.dryRun = true;
    state.how.confirmEach = false;
    state.how.reportWhenDone = false;
    RunPlan plan;
    plan.pages.emplace(file, choice);
    const RunPlan* before = run.plan;
    run.plan = &plan;
    UnifiedDiff diff(output, false);
    PlannedPageRead read;
    try {
        read = ReadPlannedPage(state, run, directory, file, diff);
    } catch (...) {
        // plan is local, so run must not point at it on either way out.
        run.plan = before;
        throw;
    }
    run.plan = before;
    if (read.changedSincePlan)
        return false;
    diff.pageSettled(read.path, read.changed);
    return true;
}

} // namespace wendrix
