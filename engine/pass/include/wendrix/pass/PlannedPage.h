#pragma once

#include "wendrix/seam/RunContext.h"
#include "wendrix/seam/RunRequest.h"
#include "wendrix/seam/RunSink.h"

#include <string>

namespace wendrix {

// What reading one page of a plan found.
struct PlannedPageRead {
    std::string path;              // the page as the run names it; empty when not read
    bool changed = false;          // the run of the plan would save it
    bool changedSincePlan = false; // not the page the plan was made from: left alone
};

// Hands the lines of one page of run.plan to lines, as a dry run of that plan rewrites
// them, without listing or walking its directory: file names the page below directory, the
// run's start, as the plan does. state must ask for a dry run without questions. Throws
// RunFailure when the page cannot be reached or read.
PlannedPageRead ReadPlannedPage(const RunRequest& state, RunContext& run,
                                const std::string& directory, const std::string& file,
                                PageLines& lines);

} // namespace wendrix
