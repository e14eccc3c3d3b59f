#pragma once

#include "wendrix/cli/CliOptions.h"
#include "wendrix/cli/Console.h"
#include "wendrix/seam/FileOps.h"

namespace wendrix::cli {

// Runs the engine's pass as the options ask, over each directory in turn, and reports what
// it did; the exit status. ttyFd is where --ask asks, or -1.
int runReplacement(const CliOptions& options, Console& console, FileOps& files, int ttyFd);

} // namespace wendrix::cli
