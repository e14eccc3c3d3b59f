#pragma once
// What a front end checks of a request as it reads it, by the engine's own rules: a depth
// answer, and the most directories a walk lists.

#include "wendrix/walk/DepthAnswer.h"
#include "wendrix/walk/SubdirectoryRun.h"
