#pragma once
// What a front end checks of a request as it reads it, by the engine's own rules: a depth
// answer, the numbers of a request, the pairs of a pairs text and the suffix of the backups
// beside the pages; and the limits it tells its users of: the most directories a walk lists,
// the steps PCRE2 may take.

#include "wendrix/match/MatchBudget.h"
#include "wendrix/match/SearchPairs.h"
#include "wendrix/pass/BackupSuffix.h"
#include "wendrix/seam/DepthAnswer.h"
#include "wendrix/seam/RequestChecks.h"
#include "wendrix/walk/SubdirectoryRun.h"
