/*
 * Merges newly undone entries into a run folder's marks file, reading what it holds and writing
 * the union back whole.
 */
#include "wendrix/journal/UndoMarks.h"

#include "wendrix/journal/JournalManifest.h"
#include "wendrix/journal/RunFolders.h"

namespace wendrix {

void keepUndoneMarks(FileOps& files, const OpenedDirectory& folder,
                     const std::set<std::size_t>& entries) {
    const std::optional<std::string> marks = readWholeFile(files, folder.fd(), undoneMarkName);
    // Adding records to an empty marks file would narrow it from every page to just those named.
    if (entries.empty() || (marks && marks->empty())) // none to add, or the whole run is
        return;
    std::set<std::size_t> all = marks ? parseLog(*marks).undone : std::set<std::size_t>();
    all.insert(entries.begin(), entries.end());
    std::string bytes;
    for (const std::size_t entry : all)
        bytes += undoneRecord(entry);
    writeJournalFile(files, folder, undoneMarkName, bytes);
}

} // namespace wendrix
