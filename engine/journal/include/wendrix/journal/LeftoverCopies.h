#pragma once
// What runs and undos that were killed left beside the pages: copies, and backups before
// they took their names. Each of them named those files in its manifest, its log or its
// list of copies before it made them, so the next run, undo or listing finds them. Only
// files that still exist as they were made (same name, device, inode and owner) go, and
// only those of a run whose folder's lock (or list's) is free: a live run's copies are
// its own.

#include "wendrix/fs/ScopedFiles.h"
#include "wendrix/journal/JournalManifest.h"
#include "wendrix/seam/FileOps.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wendrix {

// For every run and list of copies in runs, whose lock the caller does not hold; one
// message for each run, undo or group of runs without a journal that left any.
std::vector<std::string> removeLeftoverCopies(FileOps& files, const OpenedDirectory& runs);

// The same for the runs directory at runsPath, with the shared lock of its users; nothing
// when there is no journal. Throws RunFailure for a folder that may not be used.
std::vector<std::string> removeLeftoverCopies(FileOps& files, const std::string& runsPath);

struct RemovedCopies {
    std::int64_t byRun = 0;
    std::int64_t byUndo = 0;
    bool holdsNoPage = false; // a killed run that replaced nothing: its folder may go
};

// Of one run whose folder the caller has locked: the copies its manifest names if the run
// was killed, and those of an undo of it that was killed, whose marks are kept.
RemovedCopies removeCopiesOfRun(FileOps& files, const OpenedDirectory& folder);

// Removes those of copies that still exist as they were made; how many went.
std::int64_t removeCopies(FileOps& files, const std::vector<CopyInFlight>& copies);

} // namespace wendrix
