#pragma once

#include "engine/FileOps.h"
#include "engine/MainState.h"
#include "engine/WindowServices.h"

namespace wendrix {

// What the "&Action" menu does: one pass over the current directory, or with
// includeSubdirectories a collection and a run over the sub-directories.
void RunAction(MainState& state, EngineWindow& window, FileOps& files);

// Shown instead of a run when the search text is empty.
inline constexpr const char* emptySearchMessage =
    "There is nothing to search for: type a search text first.";

} // namespace wendrix
