#pragma once
// The runs in the journal: what each did, the run folders opened for undo, and the
// limits that keep the journal small.

#include "wendrix/fs/ScopedFiles.h"
#include "wendrix/journal/JournalManifest.h"
#include "wendrix/seam/FileOps.h"
#include "wendrix/seam/RunJournal.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace wendrix {

struct RunRecord {
    int number = 0;
    std::int64_t startedAt = 0; // seconds since the epoch
    RunDescription description;
    std::int64_t pages = 0; // replaced by the run
    std::int64_t replacements = 0;
    // Files the run wrote whole once its pages were done (the redirect rules of its map):
    // inside its start, undone with it; outside, left as they are by undo.
    std::vector<std::string> files;
    std::vector<std::string> filesOutside;
    bool finished = false;        // false: the run was ended mid-way
    std::int64_t pagesUndone = 0; // put back by undos
    bool undone = false;          // every page and file was put back
    bool lastUndoPutNothingBack = false;
};

struct JournalLimits {
    std::size_t runs = 20;            // the latest runs kept
    std::uint64_t bytes = 2ULL << 30; // older runs beyond this total go; the latest stays
};

// One run's folder, open, with its manifest and the marks of its undos read.
struct StoredRun {
    int number = 0;
    std::unique_ptr<OpenedDirectory> folder;
    Manifest manifest;
    std::set<std::size_t> undone; // entries of the pages put back
    bool lastUndoPutNothingBack = false;
};

// The folder of run number in runs, checked as every folder of the journal is. Empty when
// there is no such run, its manifest cannot be read or it replaced no page; throws
// RunFailure for a folder that may not be used.
std::optional<StoredRun> openRun(FileOps& files, const OpenedDirectory& runs, int number);

// What the open folder of run number holds; empty as for openRun.
std::optional<StoredRun> readRun(FileOps& files, std::unique_ptr<OpenedDirectory> folder,
                                 int number);

// The entries of the pages that undos put back, from the folder's marks and logs.
std::set<std::size_t> undoneEntries(FileOps& files, const OpenedDirectory& folder,
                                    const Manifest& manifest);

RunRecord recordOf(const StoredRun& run);

// Every readable run, oldest first. Throws RunFailure for a folder of the journal that
// may not be used.
std::vector<RunRecord> listRuns(FileOps& files, const std::string& runsDirectory);

// The latest run, whether undone or not; empty when the journal holds none. Throws as
// listRuns does.
std::optional<RunRecord> lastRun(FileOps& files, const std::string& runsDirectory);
std::optional<int> lastRunNumber(FileOps& files, const OpenedDirectory& runs);

// The run an undo without a number takes, as an editor's undo steps back: the latest that is
// not undone yet and whose last undo, if any, put some page back. Empty when there is none.
// Throws as listRuns does.
std::optional<RunRecord> nextRunToUndo(FileOps& files, const std::string& runsDirectory);
std::optional<int> nextRunNumberToUndo(FileOps& files, const OpenedDirectory& runs);

// What became of a run, as the lists of runs name it.
enum class RunState { Done, EndedMidWay, PartlyUndone, Undone };
RunState stateOf(const RunRecord& run);

// Removes the runs beyond the limits, oldest first: only those whose folder's lock is free.
void pruneRuns(FileOps& files, const OpenedDirectory& runs, const JournalLimits& limits = {});
// Whether any run is beyond the limits, as pruneRuns counts them; nothing is removed.
bool runsBeyondLimits(FileOps& files, const OpenedDirectory& runs,
                      const JournalLimits& limits = {});

} // namespace wendrix
