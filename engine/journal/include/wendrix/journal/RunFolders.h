#pragma once
// The folders of the run journal: one per run under the runs directory, named by the
// run's number, mode 0700, holding the manifest, the originals of the pages, and once
// pages were put back the marks of the undos that did it. Every step goes through the
// descriptors of the runs directory and of the run's folder.
//
// Locks: each run and each undo holds a shared flock on the runs directory and an
// exclusive one on its own run's folder for its whole life. What removes anything (a
// prune, the removal of copies left by killed runs) touches only a folder whose lock it
// gets without waiting, so that nothing removes a run that is live or being undone, and a
// run never waits for a prune.

#include "wendrix/fs/ScopedFiles.h"
#include "wendrix/seam/FileOps.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix {

inline constexpr const char* manifestName = "manifest";
// The pages put back, written by each undo at its end; an empty one, as older versions
// wrote, says that the whole run was.
inline constexpr const char* undoneMarkName = "undone";
// The log of the undo at work, or of one that was killed.
inline constexpr const char* undoingLogName = "undoing";
// The last undo of the run put no page back: an undo without a number steps over the run,
// to the one before it, instead of failing on it again.
inline constexpr const char* nothingPutBackMarkName = "nothing-put-back";
// What the run's folder takes, written when the run finished: pruning need not stat every
// original of twenty runs after each run. It also says, without reading the manifest, that
// the run ended.
inline constexpr const char* sizeName = "size";
// The copies that a run killed mid-way named have been dealt with.
inline constexpr const char* sweptMarkName = "swept";
// A run's folder before it takes its number; the list of copies of a run without a journal.
inline constexpr std::string_view newFolderPrefix = ".new-";
inline constexpr std::string_view copyListPrefix = "copies.";

// The name of the original kept for the page that keep() numbered entry.
std::string storedOriginalName(std::size_t entry);

// The numbers of the runs in the journal, oldest first.
std::vector<int> runNumbers(FileOps& files, const OpenedDirectory& runs);

struct NewRunFolder {
    int number = 0;
    std::unique_ptr<OpenedDirectory> folder; // locked for as long as it is open
};

// Makes the folder of a new run, numbered after the newest. It is made under a hidden name
// and takes its number only once it is locked, so that no prune or clean-up ever finds it
// free. Throws RunFailure.
NewRunFolder makeRunFolder(FileOps& files, const OpenedDirectory& runs);

// How the large files of a folder go: in one unlink each, or shrunk a piece at a time first,
// so that others' flushes meanwhile never wait for all of it to be freed.
enum class LargeFiles { AtOnce, InPieces };

// Removes the folder name of runs, open as folder, with all it holds: the manifest first,
// so that a removal cut short leaves no run that lists pages it no longer holds, and
// nothing else where the manifest cannot go. False when some of it stays.
bool removeRunFolder(FileOps& files, const OpenedDirectory& runs, const std::string& name,
                     const OpenedDirectory& folder, LargeFiles large = LargeFiles::AtOnce);

// What the run's files take, in bytes: as recorded, or for a run that did not finish,
// counted.
std::uint64_t runFolderBytes(FileOps& files, int runFd);

// A small file of the journal, put under its name in one step so that no one ever reads
// half of it. Throws RunFailure naming the file by that name.
void writeJournalFile(FileOps& files, const OpenedDirectory& folder, const std::string& name,
                      std::string_view bytes);

// A new file of the journal that takes name as soon as it is made and is written as the
// run or undo goes, replacing what had that name. Throws RunFailure naming it so.
std::unique_ptr<CreatedFile> startJournalFile(FileOps& files, const OpenedDirectory& folder,
                                              const std::string& name);

// The whole content of a file in dirFd; empty when it cannot be read.
std::optional<std::string> readWholeFile(FileOps& files, int dirFd, const std::string& name);

bool entryExists(FileOps& files, int dirFd, const std::string& name);

} // namespace wendrix
