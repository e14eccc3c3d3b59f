#pragma once
// The run journal from the terminal: a journal for each run, so that it can be undone,
// and the commands that read it (--list-runs) and undo a run (--undo [RUN]).

#include "wendrix/cli/Console.h"
#include "wendrix/journal/CopyList.h"
#include "wendrix/journal/StoredRunJournal.h"
#include "wendrix/seam/FileOps.h"
#include "wendrix/seam/RunJournal.h"

#include <memory>
#include <optional>

namespace wendrix::cli {

// The journal for a run from the description's start directory, in the user's runs
// directory; nothing is written before the run replaces its first page.
std::unique_ptr<StoredRunJournal> openRunJournal(FileOps& files, RunDescription description);

// For a run without a journal: the list of its copies in flight, in the runs directory.
std::unique_ptr<CopyList> openCopyList(FileOps& files);

// The runs in the journal, oldest first, one a line, after removing the copies killed runs
// left; the exit status.
int listRuns(Console& console, FileOps& files);

// Undoes run number, or the latest run; the exit status: 0 when pages were put back, 1
// when there was nothing to undo or no page could be put back, 2 when the run does not
// exist, is in use, the journal may not be used or some page could not be put back. With
// json, what was undone is one JSON object.
int undoRun(Console& console, FileOps& files, std::optional<int> number, bool quiet,
            bool json = false);

} // namespace wendrix::cli
