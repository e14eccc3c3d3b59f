#pragma once
// A plan's first line: where its run starts, what it matches and where, and the version that
// wrote it. Throws planjson::Refused.

#include "PlanJson.h"
#include "wendrix/plan/PlanFile.h"

namespace wendrix {

PlanStart startOf(const planjson::json& first);

} // namespace wendrix
