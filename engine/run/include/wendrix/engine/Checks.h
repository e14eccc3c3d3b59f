#pragma once
// What a front end checks of a request as it reads it, by the engine's own rules: a depth
// answer, the most directories a walk lists, the pairs of a pairs text and the suffix of the
// backups beside the pages.

#include "wendrix/match/SearchPairs.h"
#include "wendrix/pass/BackupSuffix.h"
#include "wendrix/walk/DepthAnswer.h"
#include "wendrix/walk/SubdirectoryRun.h"
