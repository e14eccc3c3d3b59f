#include "RewritePass.h"

#include "wendrix/fs/DirectoryListing.h"
#include "wendrix/fs/LineStream.h"
#include "wendrix/match/PatternError.h"
#include "wendrix/pass/RewriteFiles.h"
#include "wendrix/seam/Messages.h"
#include "wendrix/seam/RunError.h"

#include <new>
#include <stdexcept>
#include <system_error>

namespace wendrix {

RewritePass::RewritePass(MainState& state, RunContext& run, std::string directory)
    : state_(state), run_(run), files_(run.files), directory_(std::move(directory)),
      batch_(run, buffers_.read), replacementsBefore_(run.totals.replacements) {}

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
    if (!state_.dryRun && !openBackupDirectory())
        return false;
    dir_ = std::make_shared<OpenedDirectory>(files_, directory_);
    if (run_.startDirectory.empty())
        run_.startDirectory = files_.realPathAt(dir_->fd(), ".").value_or(directory_);
    std::vector<DirectoryEntry> entries;
    std::error_code ec;
    if (!files_.listDirectory(dir_->fd(), entries, ec))
        throw RunFailure(runErrorFrom(ec, directory_));
    pages_ = pageEntriesOf(std::move(entries), state_.patterns);
    return true;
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
    if (state_.keepBackup)
        batch_.setBackupDirectory(std::move(backups));
    return true;
}

void RewritePass::rewritePages() {
    std::vector<std::string> names;
    for (const DirectoryEntry& page : pages_)
        names.push_back(page.name);
    ++run_.totals.directories;
    run_.observer.passBegins(directory_, names);
    // Only a directory with pages pays for the buffers: a run over thousands of directories
    // passes many without any.
    if (!pages_.empty()) {
        buffers_.read.resize(streamBufferSize);
        buffers_.write.resize(streamBufferSize);
    }
    PageRewriter rewriter(state_, run_, passMemoryOf(run_), dir_, buffers_);
    for (std::size_t index = 0; index < pages_.size(); ++index) {
        if (run_.observer.stopRequested()) {
            run_.totals.stopped = true;
            return;
        }
        rewritePage(rewriter, index);
    }
}

// Any failure ends this page's work with one message; its copy is gone.
void RewritePass::rewritePage(PageRewriter& rewriter, std::size_t index) {
    state_.changeCount = 0;
    run_.observer.pageBegins(index);
    run_.pointer.setScreenPointer(Pointer::Hourglass);
    PageOutcome outcome;
    try {
        if (std::optional<PendingPage> page = rewriter.rewrite(index, pages_[index])) {
            batch_.add(std::move(*page));
            return; // the batch reports the page when it is saved
        }
    } catch (const RunFailure& failure) {
        report(failure.error());
        outcome.failed = true;
    } catch (const std::bad_alloc&) {
        report(runErrorOf(OutOfMemory));
        outcome.failed = true;
    } catch (const std::length_error&) { // a text past what memory can hold
        report(runErrorOf(OutOfMemory));
        outcome.failed = true;
    } catch (const std::system_error& error) { // a converter this system lacks
        report({ownMessage, pages_[index].name + ": " + error.what()});
        outcome.failed = true;
    }
    outcome.replacements = state_.changeCount;
    run_.observer.pageDone(index, outcome);
}

void RewritePass::finish() {
    const std::int64_t passTotal = run_.totals.replacements - replacementsBefore_;
    run_.pointer.setScreenPointer(Pointer::Default);
    run_.observer.passEnded(directory_, passTotal);
    if (passTotal != 0 && state_.reportWhenDone)
        run_.dialogs.messageBox(messages::passReport(passTotal), Buttons::Ok);
}

void RewritePass::report(const RunError& error) {
    reportRunError(run_, error);
}

} // namespace wendrix
