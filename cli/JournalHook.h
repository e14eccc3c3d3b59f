#pragma once
// Where the run journal, so that a run can be undone, plugs into the terminal front end.
// The engine has no journal yet: until it has, every run is one that cannot be undone and
// the journal's own commands say they are not available.

#include "cli/Console.h"
#include "engine/RunJournal.h"

#include <memory>
#include <optional>
#include <string>

namespace wendrix::cli {

// The journal for a run; null when the run cannot be undone.
std::unique_ptr<RunJournal> openRunJournal(const RunDescription& run);

// --list-runs and --undo [RUN]; the exit status.
int listRuns(Console& console);
int undoRun(Console& console, const std::string& run);

} // namespace wendrix::cli
