/*
 * Records an undo's copies and put-back entries in a log opened on first use, and at the end moves
 * the entries into the folder's marks.
 */
#include "UndoLog.h"

#include "wendrix/journal/JournalFolders.h"
#include "wendrix/journal/JournalManifest.h"
#include "wendrix/journal/RunFolders.h"
#include "wendrix/journal/UndoMarks.h"

namespace wendrix {

void UndoLog::naming(int dirFd, const std::string& name) {
    if (directory_ && dirFd == directory_->fd())
        log().append(copyRecord(directory_->path(), name));
    else
        log().naming(dirFd, name);
}

void UndoLog::putBack(std::size_t entry) {
    // The record comes first: if the append throws, finish() will not mark this entry.
    log().append(undoneRecord(entry));
    entries_.insert(entry);
}

void UndoLog::finish() {
    if (!log_)
        return;
    log_.reset();
    // Marks are kept before the log goes, so undoneEntries finds each entry in at least one of
    // them.
    keepUndoneMarks(files_, folder_, entries_);
    std::error_code ec;
    if (!files_.removeAt(folder_.fd(), undoingLogName, ec))
        throw RunFailure(runErrorFrom(ec, folder_.pathOf(undoingLogName)));
}

LedgerFile& UndoLog::log() {
    if (!log_)
        log_ =
            std::make_unique<LedgerFile>(files_, startJournalFile(files_, folder_, undoingLogName));
    return *log_;
}

} // namespace wendrix
