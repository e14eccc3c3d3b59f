#pragma once
// Which pages of a run undos have put back. An undo names each page in its log (the
// folder's "undoing") as soon as the page is back, so that an undo that is killed loses
// none; at its end the log's marks join the folder's "undone" in one step and the log goes.

#include "wendrix/fs/ScopedFiles.h"
#include "wendrix/seam/FileOps.h"

#include <set>
#include <string>

namespace wendrix {

// Adds entries to the folder's marks. Throws RunFailure naming the marks' file.
void keepUndoneMarks(FileOps& files, const OpenedDirectory& folder,
                     const std::set<std::size_t>& entries);

// Whether the undo that just ended put any page back, for the undo without a number that
// comes next. Throws RunFailure naming the mark's file.
void markWhetherPutBack(FileOps& files, const OpenedDirectory& folder, bool putSomeBack);

} // namespace wendrix
