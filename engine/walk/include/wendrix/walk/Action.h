#pragma once

#include "wendrix/seam/RunContext.h"
#include "wendrix/seam/RunRequest.h"

#include <string>

namespace wendrix {

// Checks and compiles the run's texts before any page is opened, and tells the run's journal
// how the texts are matched. When they cannot be searched for (an empty search text, an
// invalid pattern, a bad group reference, a malformed pairs line) it shows the message,
// counts it among the run's failures and returns false: nothing may be touched then. Called
// again in the same run it compiles nothing again.
bool PrepareRun(const RunRequest& state, RunContext& run);

// A run from directory: one pass there, or with includeSubdirectories a collection down
// to state.where.depth and a pass in each collected directory. With state.where.pageNames, only
// those pages of directory, which is then their own directory and the one the journal's run must
// stay inside. Prepares the run first.
void RunFrom(const RunRequest& state, RunContext& run, const std::string& directory);

// What the "&Action" menu does: prepares the run, asks for the depth when
// includeSubdirectories is on (a cancelled prompt runs nothing), then RunFrom.
void RunAction(const RunRequest& state, RunContext& run, const std::string& directory);

} // namespace wendrix
