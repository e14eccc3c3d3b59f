#pragma once
// Undo of a run from the journal, for both front ends. It asks nothing: a front end asks
// first (nextRunToUndo() says what to ask about) and shows the result.

#include "wendrix/journal/RunHistory.h"
#include "wendrix/seam/FileOps.h"
#include "wendrix/seam/RunError.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wendrix {

enum class UndoStatus {
    Undone,         // pages were put back, none failed; each is marked as put back
    Incomplete,     // some pages could not be put back (failures); undo may be tried again
    NothingPutBack, // no page could be put back: the run stays as it was
    NothingToUndo,  // the journal holds no run, or none an undo without a number takes
    NoSuchRun,
    AlreadyUndone,
    InUse,           // the run, or an undo of it, has not ended
    JournalUnusable, // a folder of the journal may not be used, or cannot be read (failures)
};

struct UndoResult {
    UndoStatus status = UndoStatus::NothingToUndo;
    RunRecord run;                         // the run undone, or asked for
    std::int64_t restored = 0;             // pages as they were before the run
    std::int64_t putBack = 0;              // of those, put back by this undo
    std::vector<std::string> changedSince; // changed after the run, so left alone
    // The backups the run put beside its pages: removed, or the earlier file each replaced put
    // back; those changed after the run are left alone, as are those of pages left alone.
    std::int64_t backupsRemoved = 0;
    std::int64_t backupsPutBack = 0;
    std::vector<std::string> backupsChangedSince;
    std::vector<RunError> failures; // could not be put back
    std::vector<std::string> notes; // copies left by killed runs that were removed
    // With NothingToUndo: the journal holds runs, but each is undone or put nothing back.
    bool runsLeftAlone = false;
};

// Told the run an undo is about to work on, once it is locked and before any page.
using UndoStarting = std::function<void(const RunRecord& run)>;

// Puts back every page of run number, or of the run nextRunToUndo() names, whose bytes are
// still those the run wrote: its original bytes, mode, owner, group and extended
// attributes, through a flushed copy beside it that replaces it in one step. Then each backup
// the run put beside a page that is as before the run, whose bytes are still those written,
// is removed, or the earlier file it replaced is put back the same way. The run is
// marked undone only for the pages put back; a page as it was before the run counts as
// done, so that an undo that was ended mid-way can be run again. An undo that puts no page
// back marks the run so, and one that puts some back takes that mark away. No field of the
// manifest is trusted further than it must be: a page must lie inside the directory its
// record names, reached without a link, and its kept original be a plain name inside the
// run's folder (else it is left alone with a message and the others go on); owner, group
// and set-id bits come from the kept original's inode.
UndoResult undoRun(FileOps& files, const std::string& runsDirectory,
                   std::optional<int> number = std::nullopt, const UndoStarting& starting = {});

// What to tell the user, one message a box or a paragraph: what was undone, then the pages
// left alone in one message, then each failure. The notes are apart.
std::vector<std::string> undoMessages(const UndoResult& result);

} // namespace wendrix
