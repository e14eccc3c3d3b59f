#include "RewritePass.h"

#include "wendrix/encoding/Iconv.h"
#include "wendrix/fs/DirectoryListing.h"
#include "wendrix/fs/Exclusions.h"
#include "wendrix/fs/LineStream.h"
#include "wendrix/fs/Paths.h"
#include "wendrix/match/PatternError.h"
#include "wendrix/pass/RewriteFiles.h"
#include "wendrix/seam/Messages.h"
#include "wendrix/seam/RunError.h"
#include "wendrix/seam/ShownText.h"

#include "PagesAhead.h"
#include "WorkerPool.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <new>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

namespace wendrix {

namespace {

bool isLink(EntryKind kind) {
    return kind == EntryKind::LinkToDirectory || kind == EntryKind::LinkToOther;
}

} // namespace

RewritePass::RewritePass(const RunRequest& state, RunContext& run, std::string directory,
                         std::optional<ListedDirectory> listed)
    : state_(state), run_(run), files_(run.files), directory_(std::move(directory)),
      listed_(std::move(listed)), batch_(run, buffers_.read),
      replacementsBefore_(run.totals.replacements) {}

void RewritePass::run() {
    try {
        if (prepare())
            rewritePages();
    } catch (const RunFailure& failure) {
        report(failure.error());
    }
    batch_.commit();
    batch_.syncDirectories();
    finish();
}

// Compiles the run's texts, opens the directory and the one for backups, and lists the pages.
bool RewritePass::prepare() {
    try {
        passMemoryOf(run_).matchers(state_);
    } catch (const PatternError& error) { // a run prepared first never gets here
        throw RunFailure({ownMessage, error.what()});
    }
    if (!state_.how.dryRun && !openBackupDirectory())
        return false;
    if (!state_.how.dryRun)
        batch_.setBackupSuffix(state_.how.backupSuffix);
    openDirectory();
    std::vector<DirectoryEntry> entries;
    std::error_code ec;
    if (!files_.listDirectory(dir_->fd(), entries, ec))
        throw RunFailure(runErrorFrom(ec, directory_));
    const Exclusions exclusions(state_.where);
    if (!state_.where.pageNames.empty()) {
        pages_ = namedPages(entries, exclusions);
        return true;
    }
    entries = withoutExcluded(std::move(entries), below_, exclusions);
    for (const DirectoryEntry& skipped : nonPagesNamedLikePages(entries, state_.where.patterns))
        reportNonPage(skipped);
    pages_ = pageEntriesOf(std::move(entries), state_.where.patterns);
    return true;
}

void RewritePass::reportNonPage(const DirectoryEntry& entry) {
    reportRunError(run_,
                   {PathFileAccessError, dir_->pathOf(entry.name) + ": " +
                                             (isLink(entry.kind) ? messages::linkNotToARegularFile()
                                                                 : messages::notARegularFile())},
                   LeftAloneReason::NotAPage, std::nullopt, dir_->pathOf(entry.name));
}

// The pages named on their own, in the order named, whatever their names, less those the
// excludes leave out (as grep leaves out a file it is given); one that is no page (any more)
// is left alone with a word.
std::vector<DirectoryEntry> RewritePass::namedPages(const std::vector<DirectoryEntry>& entries,
                                                    const Exclusions& exclusions) {
    // Looked up by name, so that a long list of pages in a large directory costs one pass.
    std::unordered_map<std::string_view, const DirectoryEntry*> byName;
    byName.reserve(entries.size());
    for (const DirectoryEntry& entry : entries)
        byName.emplace(entry.name, &entry);
    std::vector<DirectoryEntry> pages;
    // A page named twice (two operands, two lines of a list) is one page: worked twice, the
    // second copy would find the page replaced by the first and call it changed by another.
    std::unordered_set<const DirectoryEntry*> taken;
    for (const std::string& name : state_.where.pageNames) {
        const auto found = byName.find(name);
        if (found != byName.end() && !taken.insert(found->second).second)
            continue;
        if (found == byName.end())
            report(runErrorOf(PathNotFound, dir_->pathOf(name)));
        else if (found->second->kind != EntryKind::RegularFile &&
                 found->second->kind != EntryKind::LinkToRegularFile)
            reportNonPage(*found->second);
        else if (!exclusions.leavesOut(joinPath(below_, name), false))
            pages.push_back(*found->second);
    }
    return pages;
}

void RewritePass::openDirectory() {
    PassMemory& memory = passMemoryOf(run_);
    if (!listed_ || !memory.start) {
        memory.start = openRunStart(run_, directory_);
        run_.startDirectory = memory.start->realPath();
        dir_ = memory.start->directory();
        return;
    }
    dir_ = memory.start->openDirectory(listed_->relative, directory_);
    below_ = listed_->resolved;
    FileStatus status;
    std::error_code ec;
    if (!files_.status(dir_->fd(), status, ec))
        throw RunFailure(runErrorFrom(ec, directory_));
    if (status.identity != listed_->identity)
        throw RunFailure(
            {PathFileAccessError, shownText(directory_) + ": " + messages::directoryReplaced()});
}

// TEMP must name a directory on every pass that may write, backups or not, so that a
// wrong setting is found at once rather than at the first backup.
bool RewritePass::openBackupDirectory() {
    const std::string temp = temporaryDirectory();
    std::shared_ptr<OpenedDirectory> backups;
    try {
        backups = std::make_shared<OpenedDirectory>(files_, temp);
    } catch (const RunFailure&) {
        report(runErrorOf(PathNotFound, temp));
        return false;
    }
    if (state_.how.keepBackup)
        batch_.setBackupDirectory(std::move(backups));
    return true;
}

void RewritePass::rewritePages() {
    std::vector<std::string> names;
    for (const DirectoryEntry& page : pages_)
        names.push_back(page.name);
    ++run_.totals.directories;
    run_.sink.passBegins(directory_, names);
    // Only a directory with pages pays for the buffers: a run over thousands of directories
    // passes many without any.
    if (!pages_.empty()) {
        buffers_.read.resize(streamBufferSize);
        buffers_.write.resize(streamBufferSize);
    }
    PassMemory& memory = passMemoryOf(run_);
    PageRewriter rewriter(state_, run_, memory, dir_, listed_ ? listed_->relative : std::string());
    if (WorkerPool* workers = sideBySide(rewriter)) {
        rewriteSideBySide(rewriter, *workers);
        return;
    }
    for (std::size_t index = 0; index < pages_.size(); ++index) {
        if (stopAsked(run_))
            return;
        rewritePage(rewriter, index);
    }
}

void RewritePass::rewritePage(PageRewriter& rewriter, std::size_t index) {
    guarded(index, [&] { return rewriter.rewrite(index, pages_[index], buffers_); });
}

// The workers, where this pass's pages ask nothing and tell the sink no lines (their
// occurrences wait for their turn), and there are pages and descriptors enough to share; null
// otherwise. No more workers are made than pages may be open at once.
WorkerPool* RewritePass::sideBySide(const PageRewriter& rewriter) {
    if (pages_.size() < 2 || !rewriter.workAlone())
        return nullptr;
    PassMemory& memory = passMemoryOf(run_);
    const std::size_t count =
        std::min(workerCount(state_.how.threads), memory.descriptors.pagesAtOnce);
    if (count < 2)
        return nullptr;
    const std::size_t wanted = workersFor(pages_.size(), count);
    try {
        if (!memory.workers)
            memory.workers = std::make_shared<WorkerPool>(wanted);
        else
            memory.workers->grow(wanted);
    } catch (const std::system_error&) { // no more threads to be had: those there are
        if (!memory.workers)
            return nullptr; // one page at a time
    }
    return memory.workers.get();
}

// The pages are finished and saved in page order, as one at a time would; their opening,
// reading, matching and copying, and the keeping of their originals in the journal, go on
// side by side, a few pages ahead of the one being finished. Everything the user sees comes
// in page order.
void RewritePass::rewriteSideBySide(PageRewriter& rewriter, WorkerPool& workers) {
    OccurrenceListener* const listener = run_.sink.occurrences();
    PagesAhead ahead(
        workers, workersFor(pages_.size(), workers.size()), pages_.size(),
        passMemoryOf(run_).descriptors.pagesAtOnce,
        [&](std::size_t index, AheadSlot& slot, PassBuffers& buffers) {
            workAhead(rewriter, index, slot, buffers);
        },
        [listener](AheadSlot& slot) {
            if (listener && !(slot.own = listener->forOnePage()))
                slot.told.emplace();
        });
    for (std::size_t done = 0; done < pages_.size(); ++done) {
        if (stopAsked(run_))
            return;
        AheadSlot& slot = ahead.await(done);
        guarded(done, [&] { return finishInTurn(rewriter, done, slot); });
        ahead.release(done);
    }
}

// On a worker. A link is left for its turn: where it leads, and whether that file is
// rewritten already, depends on the pages before it.
void RewritePass::workAhead(PageRewriter& rewriter, std::size_t index, AheadSlot& slot,
                            PassBuffers& buffers) {
    const DirectoryEntry& entry = pages_[index];
    if (entry.kind == EntryKind::LinkToRegularFile) {
        slot.inTurn = true;
        return;
    }
    OpenedPage page = rewriter.openAhead(index, entry);
    if (!rewriter.mayBeWanted(page)) {
        slot.opened = std::move(page);
        return;
    }
    buffers.read.resize(streamBufferSize);
    buffers.write.resize(streamBufferSize);
    slot.worked = rewriter.work(std::move(page), buffers, nullptr,
                                slot.own    ? slot.own.get()
                                : slot.told ? &*slot.told
                                            : nullptr);
}

// In page order: a page rewritten already in this run, or that the plan leaves alone, is
// dropped with what it told, as if it had never been read.
std::optional<PendingPage> RewritePass::finishInTurn(PageRewriter& rewriter, std::size_t index,
                                                     AheadSlot& slot) {
    OccurrenceListener* const listener = run_.sink.occurrences();
    if (slot.inTurn)
        return rewriter.rewrite(index, pages_[index], buffers_);
    if (!slot.failure && !rewriter.admit(slot.worked ? slot.worked->page : *slot.opened))
        return std::nullopt;
    if (slot.own)
        listener->adopt(std::move(slot.own));
    else if (slot.told)
        slot.told->replay(*listener);
    if (slot.failure)
        std::rethrow_exception(slot.failure);
    if (!slot.worked)
        return std::nullopt;
    return rewriter.finish(std::move(*slot.worked));
}

// Any failure ends this page's work with one message; its copy is gone.
template <typename Work> void RewritePass::guarded(std::size_t index, Work work) {
    run_.pageReplacements = 0;
    const std::int64_t changedBefore = run_.totals.pagesChanged;
    run_.sink.pageBegins(index);
    run_.pointer.setScreenPointer(Pointer::Hourglass);
    PageDone outcome{index, dir_->pathOf(pages_[index].name)};
    try {
        if (std::optional<PendingPage> page = work()) {
            batch_.add(std::move(*page));
            return; // the batch reports the page when it is saved
        }
    } catch (const RunFailure& failure) {
        reportPage(index, failure.error());
        outcome.failed = true;
    } catch (const std::bad_alloc&) {
        reportPage(index, runErrorOf(OutOfMemory));
        outcome.failed = true;
    } catch (const std::length_error&) { // a text past what memory can hold
        reportPage(index, runErrorOf(OutOfMemory));
        outcome.failed = true;
    } catch (const ConverterMissing& missing) {
        reportPage(index, {ownMessage, shownText(pages_[index].name) + ": " +
                                           messages::noConverter(missing.encoding())});
        outcome.failed = true;
    } catch (const std::system_error& error) {
        reportPage(index, runErrorFrom(error.code(), pages_[index].name));
        outcome.failed = true;
    }
    outcome.replacements = run_.pageReplacements;
    // On a dry run a page with replacements counts as changed without being saved.
    outcome.changed = run_.totals.pagesChanged > changedBefore;
    run_.sink.pageDone(outcome);
}

void RewritePass::finish() {
    const std::int64_t passTotal = run_.totals.replacements - replacementsBefore_;
    run_.pointer.setScreenPointer(Pointer::Default);
    run_.sink.passEnded({directory_, passTotal, state_.how.reportWhenDone, run_.manyDirectories,
                         run_.totals.stopped});
}

void RewritePass::report(const RunError& error) {
    reportRunError(run_, error, LeftAloneReason::Failed, std::nullopt, directory_);
}

void RewritePass::reportPage(std::size_t index, const RunError& error) {
    reportRunError(run_, error, LeftAloneReason::Failed, index, dir_->pathOf(pages_[index].name));
}

} // namespace wendrix
