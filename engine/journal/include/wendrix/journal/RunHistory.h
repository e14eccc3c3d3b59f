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
#include <string>
#include <vector>

namespace wendrix {

struct RunRecord {
    int number = 0;
    std::int64_t startedAt = 0; // seconds since the epoch
    RunDescription description;
    std::int64_t pages = 0; // replaced by the run
    std::int64_t replacements = 0;
    bool finished = false; // false: the run was ended mid-way
    bool undone = false;
};

struct JournalLimits {
    std::size_t runs = 20;            // the latest runs kept
    std::uint64_t bytes = 2ULL << 30; // older runs beyond this total go; the latest stays
};

// One run's folder, open, with its manifest read.
struct StoredRun {
    int number = 0;
    std::unique_ptr<OpenedDirectory> folder;
    Manifest manifest;
    bool undone = false;
};

// Empty when there is no such run, its manifest cannot be read or it replaced no page.
std::optional<StoredRun> openRun(FileOps& files, const std::string& runsDirectory, int number);

RunRecord recordOf(const StoredRun& run);

// Every readable run, oldest first.
std::vector<RunRecord> listRuns(FileOps& files, const std::string& runsDirectory);

// The latest run, whether undone or not; empty when the journal holds none.
std::optional<RunRecord> lastRun(FileOps& files, const std::string& runsDirectory);

// Removes the runs beyond the limits, oldest first.
void pruneRuns(FileOps& files, const std::string& runsDirectory, const JournalLimits& limits = {});

} // namespace wendrix
