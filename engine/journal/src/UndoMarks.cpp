/*
 * Keeps two marks in a run's folder that tell what an undo of it did. One lists the undone
 * entries, with an empty list standing for the whole run; the other is an empty file whose
 * presence says that nothing was put back.
 */
#include "wendrix/journal/UndoMarks.h"

#include "wendrix/journal/JournalManifest.h"
#include "wendrix/journal/RunFolders.h"
#include "wendrix/seam/RunError.h"

#include <system_error>

namespace wendrix {

void keepUndoneMarks(FileOps& files, const OpenedDirectory& folder,
                     const std::set<std::size_t>& entries) {
    const std::optional<std::string> marks = readWholeFile(files, folder.fd(), undoneMarkName);
    if (entries.empty() || (marks && marks->empty())) // none to add, or the whole run is
        return;
    // Earlier marks are merged in and written again: 2 and 5 on file with 5 and 7 given make 2, 5,
    // 7.
    std::set<std::size_t> all = marks ? parseLog(*marks).undone : std::set<std::size_t>();
    all.insert(entries.begin(), entries.end());
    std::string bytes;
    for (const std::size_t entry : all)
        bytes += undoneRecord(entry);
    writeJournalFile(files, folder, undoneMarkName, bytes);
}

void markWhetherPutBack(FileOps& files, const OpenedDirectory& folder, bool putSomeBack) {
    if (!putSomeBack) {
        writeJournalFile(files, folder, nothingPutBackMarkName, "");
        return;
    }
    std::error_code ec;
    // A mark that was never there is no failure.
    if (!files.removeAt(folder.fd(), nothingPutBackMarkName, ec) &&
        ec != std::errc::no_such_file_or_directory)
        throw RunFailure(runErrorFrom(ec, folder.pathOf(nothingPutBackMarkName)));
}

} // namespace wendrix
