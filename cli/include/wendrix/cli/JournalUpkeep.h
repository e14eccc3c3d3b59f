#pragma once
// The dropping of the journal's old runs beyond its limits, left by wendrix-cli to a
// process of its own when it ends: freeing the original of a large page may take the file
// system a good part of a second, which neither the summary nor the exit should wait for.

namespace wendrix {
class FileOps;
}

namespace wendrix::cli {

// Where runs are beyond the limits, starts this program again as that process
// (--finish-upkeep), in a session of its own with no terminal; where it cannot be started,
// the runs are dropped here and now.
void startUpkeep();

// That process's work: the runs beyond the limits go, as a run's own upkeep drops them,
// under the journal's shared lock and each run's own, manifest first. 0, or 2 where the
// journal cannot be used.
int finishUpkeep(FileOps& files);

} // namespace wendrix::cli
