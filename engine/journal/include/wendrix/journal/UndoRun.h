#pragma once
// Undo of a run from the journal, for both front ends. It asks nothing: a front end asks
// first (lastRun() says what to ask about) and shows the result.

#include "wendrix/journal/RunHistory.h"
#include "wendrix/seam/FileOps.h"
#include "wendrix/seam/RunError.h"

#include <optional>
#include <string>
#include <vector>

namespace wendrix {

enum class UndoStatus {
    Undone,        // every page put back or left alone on purpose; the run is marked undone
    Incomplete,    // some pages could not be put back (failures); undo may be tried again
    NothingToUndo, // the journal holds no run
    NoSuchRun,
    AlreadyUndone,
};

struct UndoResult {
    UndoStatus status = UndoStatus::NothingToUndo;
    RunRecord run;                         // the run undone, or asked for
    std::int64_t restored = 0;             // pages as they were before the run
    std::vector<std::string> changedSince; // changed after the run, so left alone
    std::vector<RunError> failures;        // could not be put back
};

// Puts back every page of run number, or of the latest run, whose bytes are still those
// the run wrote: its original bytes, mode, owner, group and extended attributes, through
// a flushed copy beside it that replaces it in one step. A page as it was before the run
// already counts as put back, so an undo that was ended mid-way can be run again.
UndoResult undoRun(FileOps& files, const std::string& runsDirectory,
                   std::optional<int> number = std::nullopt);

// What to tell the user, one message a box or a paragraph: what was undone, then the pages
// left alone in one message, then each failure.
std::vector<std::string> undoMessages(const UndoResult& result);

} // namespace wendrix
