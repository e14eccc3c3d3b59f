#pragma once
// The run journal from the terminal: the commands that read it (--list-runs) and undo a run
// (--undo [RUN]).

#include "wendrix/cli/Console.h"
#include "wendrix/engine/Journal.h"
#include "wendrix/engine/Run.h"

#include <memory>
#include <optional>

namespace wendrix::cli {

// The runs in the journal, oldest first, one a line (with json, one JSON object a line),
// after removing the copies killed runs left; the exit status.
int listRuns(Console& console, FileOps& files, bool json = false);

// Undoes run number, or the latest run not undone yet whose last undo put some page back
// (named before it is undone, unless quiet); the exit status: 0 when pages were put back, 1
// when there was nothing to undo or no page could be put back, 2 when the run does not
// exist, is in use, the journal may not be used or some page could not be put back. With
// json, what was undone is one JSON object.
int undoRun(Console& console, FileOps& files, std::optional<int> number, bool quiet,
            bool json = false);

} // namespace wendrix::cli
