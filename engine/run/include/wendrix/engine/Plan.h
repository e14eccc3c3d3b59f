#pragma once
// The engine's way in for plans: a run's occurrences written as JSON Lines, read back and
// applied by another run.

#include "wendrix/plan/JsonText.h"
#include "wendrix/plan/PlanFile.h"
