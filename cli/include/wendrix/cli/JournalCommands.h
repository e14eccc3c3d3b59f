#pragma once
// The run journal from the terminal: a journal for each run, so that it can be undone,
// and the commands that read it (--list-runs) and undo a run (--undo [RUN]).

#include "wendrix/cli/Console.h"
#include "wendrix/journal/StoredRunJournal.h"
#include "wendrix/seam/FileOps.h"
#include "wendrix/seam/RunJournal.h"

#include <memory>
#include <optional>

namespace wendrix::cli {

// The journal for a run from the description's start directory, in the user's runs
// directory; nothing is written before the run replaces its first page.
std::unique_ptr<StoredRunJournal> openRunJournal(FileOps& files, RunDescription description);

// The runs in the journal, oldest first, one a line; the exit status.
int listRuns(Console& console, FileOps& files);

// Undoes run number, or the latest run; the exit status: 0 when it was undone, 1 when
// there was nothing to undo, 2 when the run does not exist or some page could not be put
// back.
int undoRun(Console& console, FileOps& files, std::optional<int> number, bool quiet);

} // namespace wendrix::cli
