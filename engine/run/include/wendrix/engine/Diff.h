#pragma once
// The unified diff of what a run changes, a printer of the lines a run hands over.

#include "wendrix/diff/DiffOutput.h"
#include "wendrix/diff/TextDiff.h"
#include "wendrix/diff/UnifiedDiff.h"
