#pragma once
// A plan file's texts held against its pages before its run writes anything: the plan is
// the list of what to write, so one whose old text, place or encoding is not its page's, or
// whose new text was edited to hold a line end, is refused whole, naming its line. A page
// changed since the plan is not held to it: the run leaves it alone and names it.

#include "wendrix/engine/Run.h"
#include "wendrix/plan/PlanFile.h"

#include <optional>
#include <vector>

namespace wendrix {

std::optional<PlanRefusal> planTextsRefusal(const PreparedRun& run,
                                            const std::vector<RunTarget>& targets,
                                            RunServices& services, const RunPlan& plan);

} // namespace wendrix
