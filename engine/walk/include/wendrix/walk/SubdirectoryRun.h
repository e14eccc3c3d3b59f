#pragma once

#include "wendrix/seam/RunContext.h"
#include "wendrix/seam/RunRequest.h"

#include <cstdint>
#include <string>

namespace wendrix {

// The largest index a level below the first may grow the directory list to, unless the
// run's context says otherwise.
inline constexpr std::int64_t directoryCap = 32000;

// Asks for the number of levels. None when the user cancelled or typed no whole number
// (after a note): the action then ends without rewriting anything.
std::optional<std::int64_t> AskDepth(Questions& questions, RunSink& sink);

// Lists start and its sub-directories level by level down to state.where.depth, in
// state.directoryList, with lastDirectoryIndex at the last complete level.
void CollectDirectories(const RunRequest& state, RunContext& run, const std::string& start);

// Runs a pass in each listed directory up to lastDirectoryIndex, in list order.
void RunDirectories(const RunRequest& state, RunContext& run);

} // namespace wendrix
