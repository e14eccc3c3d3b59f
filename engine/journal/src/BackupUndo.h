#pragma once
// Undo of the backups a run put beside its pages, once the pages are back.

#include "UndoLog.h"
#include "wendrix/journal/RunHistory.h"
#include "wendrix/journal/UndoRun.h"

#include <cstddef>
#include <set>
#include <vector>

namespace wendrix {

// What the undo of a run works with.
struct UndoWork {
    FileOps& files;
    const StoredRun& run;
    UndoLog& log;
    std::vector<char>& buffer;
};

// Each backup of the run not taken back yet whose bytes are still those written is removed,
// or the file its name held before is put back through a flushed copy; the backup of a page
// in pagesLeft (one this undo left as the run left it) stays with its page.
void undoBackups(const UndoWork& work, const std::set<std::size_t>& pagesLeft, UndoResult& result);

} // namespace wendrix
