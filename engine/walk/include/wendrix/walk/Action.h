#pragma once

#include "wendrix/seam/MainState.h"
#include "wendrix/seam/RunContext.h"

#include <string>

namespace wendrix {

// A run from directory: one pass there, or with includeSubdirectories a collection down
// to state.depth and a pass in each collected directory. Refuses an empty search text.
void RunFrom(MainState& state, RunContext& run, const std::string& directory);

// What the "&Action" menu does: asks for the depth first when includeSubdirectories is
// on (a cancelled prompt runs nothing), then RunFrom.
void RunAction(MainState& state, RunContext& run, const std::string& directory);

} // namespace wendrix
