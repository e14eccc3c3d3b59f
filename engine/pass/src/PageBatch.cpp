#include "wendrix/pass/PageBatch.h"

#include "wendrix/fs/PutInPlace.h"
#include "wendrix/pass/PassMemory.h"
#include "wendrix/pass/RewriteFiles.h"
#include "wendrix/seam/Messages.h"
#include "wendrix/seam/RunError.h"
#include "wendrix/seam/RunJournal.h"

#include <algorithm>
#include <set>

namespace wendrix {

namespace {

void syncEach(RunContext& run, const std::vector<RenamedDirectory>& directories) {
    for (const RenamedDirectory& renamed : directories) {
        std::error_code ec;
        if (!run.files.syncDirectory(renamed.dir->fd(), ec))
            reportRunError(run, runErrorFrom(ec, renamed.dir->path()));
    }
}

RunError prefixed(const std::string& prefix, const RunError& error) {
    return {error.number, prefix + error.description};
}

} // namespace

PageBatch::PageBatch(RunContext& run, std::vector<char>& buffer) : run_(run), buffer_(buffer) {}

void PageBatch::add(PendingPage page) {
    if (page.metadataFailure)
        std::rethrow_exception(page.metadataFailure);
    if (backups_)
        backUp(page);
    if (run_.journal)
        journal(page);
    if (!suffix_.empty())
        backUpBeside(page);
    page.source->close();
    pendingBytes_ += page.original.size;
    pending_.push_back(std::move(page));
    if (pending_.size() >= pagesPerBatch || pendingBytes_ >= bytesPerBatch)
        commit();
}

// The user asked for a copy of the original: without it the page is not replaced.
void PageBatch::backUp(const PendingPage& page) {
    const std::string& name = page.source->name();
    try {
        makeBackup(run_.files, buffer_, page.source->fd(), page.source->path(), *backups_,
                   passMemoryOf(run_).backups.claim(name), {run_.ledger(), nullptr});
    } catch (const RunFailure& failure) {
        throw RunFailure(prefixed(messages::backupFailed(page.source->path()), failure.error()));
    }
}

// After the page's record, which the backup's names: undo leaves the backup of a page it
// leaves. The backup takes its name in the page's turn to be put in place.
void PageBatch::backUpBeside(PendingPage& page) {
    try {
        page.beside = makeBackupBeside(run_, buffer_,
                                       {*page.dir, *page.source, page.original, page.attributes},
                                       suffix_, page.journalEntry);
    } catch (const RunFailure& failure) {
        if (page.journalEntry)
            run_.journal->drop(*page.journalEntry);
        throw RunFailure(prefixed(messages::backupFailed(page.source->path()), failure.error()));
    }
    passMemoryOf(run_).produced.insert(page.beside->written.identity); // never a page of the run
}

// The original stays alive in the journal through a second name made now, while the
// page's descriptor is open; a page that is not replaced after all is dropped again.
void PageBatch::journal(PendingPage& page) {
    const OpenedFile& source = *page.source;
    const FileStatus& written = page.written;
    const WrittenPage put{written.size, written.modified, written.identity, page.hash};
    try {
        page.journalEntry =
            page.linked
                ? run_.journal->keepLinked(page.linked.release(), source.path(), page.dir->fd(),
                                           page.original, page.attributes, put, page.replacements)
                : run_.journal->keep(source.path(), page.dir->fd(), source.fd(), page.original,
                                     page.attributes, put, page.replacements);
    } catch (const RunFailure& failure) {
        throw RunFailure(prefixed(messages::journalFailed(source.path()), failure.error()));
    }
}

void PageBatch::commit() {
    if (pending_.empty())
        return;
    const bool flushed = flush();
    ReplacingLock replacing(run_.files); // as undo takes it
    for (PendingPage& page : pending_) {
        PageDone outcome{page.index, page.path, page.replacements, false, false, !flushed};
        if (!flushed && page.journalEntry)
            run_.journal->drop(*page.journalEntry);
        if (!flushed && page.beside && page.beside->journalEntry)
            run_.journal->dropBackup(*page.beside->journalEntry);
        if (flushed) {
            try {
                replacing.hold(*page.dir);
                putInPlace(page);
                outcome.saved = outcome.changed = true;
                ++run_.totals.pagesChanged;
            } catch (const RunFailure& failure) {
                reportRunError(run_, failure.error(), LeftAloneReason::Failed, page.index,
                               page.path);
                outcome.failed = true;
            }
        }
        run_.sink.pageDone(outcome);
    }
    replacing.release();
    pending_.clear();
    pendingBytes_ = 0;
}

// One flush per file system that holds copies or backups of the batch.
bool PageBatch::flush() {
    std::set<dev_t> flushedDevices;
    std::vector<int> targets;
    for (const PendingPage& page : pending_)
        if ((!page.copy->synced() || (page.beside && !page.beside->file->synced())) &&
            flushedDevices.insert(page.original.identity.device).second)
            targets.push_back(page.dir->fd());
    FileStatus backupDirectory;
    std::error_code ec;
    if (backups_ && (!run_.files.status(backups_->fd(), backupDirectory, ec) ||
                     flushedDevices.insert(backupDirectory.identity.device).second))
        targets.push_back(backups_->fd());
    for (const int fd : targets) {
        if (!run_.files.syncFileSystem(fd, ec)) {
            reportRunError(run_, runErrorFrom(ec, pending_.front().dir->path()));
            return false;
        }
    }
    forgetUnflushedOn(flushedDevices);
    return flushJournal();
}

// A file system flushed whole has the entries of every directory on it on disk, those that
// earlier passes renamed included.
void PageBatch::forgetUnflushedOn(const std::set<dev_t>& devices) {
    std::vector<RenamedDirectory>& unflushed = passMemoryOf(run_).unflushed;
    std::erase_if(unflushed, [&](const RenamedDirectory& renamed) {
        return devices.contains(renamed.device);
    });
}

bool PageBatch::flushJournal() {
    if (!run_.journal)
        return true;
    try {
        run_.journal->flush();
        return true;
    } catch (const RunFailure& failure) {
        reportRunError(run_, failure.error());
        return false;
    }
}

void PageBatch::putInPlace(PendingPage& page) {
    const OpenedFile& source = *page.source;
    try {
        if (page.beside)
            placeBackup(page);
        wendrix::putInPlace(run_.files, *page.copy, source.name(), source.path(), page.original);
    } catch (const RunFailure&) {
        if (page.journalEntry)
            run_.journal->drop(*page.journalEntry);
        throw;
    }
    if (std::none_of(touched_.begin(), touched_.end(),
                     [&](const RenamedDirectory& renamed) { return renamed.dir == page.dir; }))
        touched_.push_back({page.original.identity.device, page.dir});
}

// A backup that cannot take its name leaves its page as it is.
void PageBatch::placeBackup(PendingPage& page) {
    try {
        putBackupInPlace(run_.files, *page.beside);
    } catch (const RunFailure& failure) {
        if (page.beside->journalEntry)
            run_.journal->dropBackup(*page.beside->journalEntry);
        throw RunFailure(prefixed(messages::backupFailed(page.source->path()), failure.error()));
    }
}

// One directory's run flushes its directory before it reports. In a walk of many small
// directories a flush of each would cost a commit of the file system for every directory;
// the next directory's flush of its copies covers this one's renames as well.
void PageBatch::syncDirectories() {
    if (!run_.manyDirectories) {
        syncEach(run_, touched_);
        touched_.clear();
        return;
    }
    std::vector<RenamedDirectory>& unflushed = passMemoryOf(run_).unflushed;
    unflushed.insert(unflushed.end(), touched_.begin(), touched_.end());
    touched_.clear();
    // Each holds a descriptor.
    if (unflushed.size() > passMemoryOf(run_).descriptors.unflushedDirectories)
        SyncRenamedDirectories(run_);
}

void SyncRenamedDirectories(RunContext& run) {
    if (run.passMemory)
        syncEach(run, std::exchange(run.passMemory->unflushed, {}));
}

} // namespace wendrix
