#pragma once
// A pruned run's large files are freed a piece at a time. A file system that discards what
// it frees (mounted with -o discard) does so as its journal commits, and the flush of a run
// working meanwhile waits for that commit: freeing a 160 MB original in one unlink held
// such a run up by a quarter of its time. Pieces flushed one by one keep each commit small.

#include "wendrix/fs/ScopedFiles.h"

#include <cstdint>

namespace wendrix {

inline constexpr std::uint64_t releaseStep = 32ULL << 20;

// Shrinks each regular file of folder that is larger than a step, by a step at a time, each
// flushed before the next, for as long as nothing but folder could see it shrink: the file
// has no other name and is open nowhere else. The files stay for the caller to remove.
// folder must no longer be a run that undo would read: it is flushed first.
void shrinkLargeFiles(FileOps& files, const OpenedDirectory& folder);

} // namespace wendrix
