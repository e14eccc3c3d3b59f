#pragma once
// wendrix-cli as a filter, as sed is with no file named: standard input to standard output.

#include "wendrix/cli/CliOptions.h"
#include "wendrix/cli/Console.h"
#include "wendrix/engine/Run.h"

namespace CLI {
class App;
}

namespace wendrix::cli {

// Standard input is a pipe, a socket or a regular file: something to filter, not a terminal
// or /dev/null, where no one meant to pipe anything in.
bool standardInputFilters();

// The options a filter cannot honour, each named on standard error; true when there is none.
bool filterRefusals(const CLI::App& app, const CliOptions& options);

// Runs the filter; the exit status, as for a run over pages. ttyFd is where --ask asks, or -1.
int runFilter(const CliOptions& options, Console& console, FileOps& files, int ttyFd);

} // namespace wendrix::cli
