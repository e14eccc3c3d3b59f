#pragma once
// The folders of the run journal: one per run under the runs directory, named by the
// run's number, mode 0700, holding the manifest, the originals of the pages, and once the
// run is undone a mark that says so.

#include "wendrix/fs/ScopedFiles.h"
#include "wendrix/seam/FileOps.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix {

inline constexpr const char* manifestName = "manifest";
inline constexpr const char* undoneMarkName = "undone";
// What the run's folder takes, written when the run finished: pruning need not stat every
// original of twenty runs after each run.
inline constexpr const char* sizeName = "size";

// The name of the original kept for the page that keep() numbered entry.
std::string storedOriginalName(std::size_t entry);

std::string runFolderPath(const std::string& runsDirectory, int number);

// The numbers of the runs in the journal, oldest first; none when it does not exist yet.
std::vector<int> runNumbers(FileOps& files, const std::string& runsDirectory);

// Makes the folder of a new run, numbered after the newest, and the runs directory with
// its missing parents, all mode 0700. Returns the number; throws RunFailure.
int makeRunFolder(FileOps& files, const std::string& runsDirectory);

// Removes a run's folder with all it holds; false when some of it stays.
bool removeRunFolder(FileOps& files, const std::string& runsDirectory, int number);

// What the run's files take, in bytes: as recorded, or for a run that did not finish,
// counted.
std::uint64_t runFolderBytes(FileOps& files, int runFd);

// A small file of the journal, put under its name in one step so that no one ever reads
// half of it. Throws RunFailure.
void writeJournalFile(FileOps& files, const OpenedDirectory& folder, const std::string& name,
                      std::string_view bytes);

// The whole content of a file in dirFd; empty when it cannot be read.
std::optional<std::string> readWholeFile(FileOps& files, int dirFd, const std::string& name);

} // namespace wendrix
