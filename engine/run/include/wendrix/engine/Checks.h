#pragma once
// What a front end checks of a request as it reads it, by the engine's own rules: a depth
// answer, the numbers of a request, the most directories a walk lists, and the pairs of a
// pairs text.

#include "wendrix/match/SearchPairs.h"
#include "wendrix/seam/DepthAnswer.h"
#include "wendrix/seam/RequestChecks.h"
#include "wendrix/walk/SubdirectoryRun.h"
