#include "PageRewriter.h"

#include "CountAhead.h"
#include "PagePlaces.h"
#include "wendrix/fs/DirectoryListing.h"
#include "wendrix/fs/LineStream.h"
#include "wendrix/fs/Paths.h"
#include "wendrix/fs/PutInPlace.h"
#include "wendrix/match/StreamReplacer.h"
#include "wendrix/seam/Messages.h"
#include "wendrix/seam/RunError.h"
#include "wendrix/seam/ShownText.h"

#include "wendrix/fs/ContentHash.h"

#include <sys/stat.h>
#include <tuple>

namespace wendrix {

namespace {

// Thrown out of the reading of a page the user's answer left.
struct PageLeftUnread {};

} // namespace

PageRewriter::PageRewriter(const RunRequest& state, RunContext& run, PassMemory& memory,
                           std::shared_ptr<OpenedDirectory> dir, std::string relative)
    : state_(state), run_(run), files_(run.files), memory_(memory),
      matchers_(memory.matchers(state)), dir_(std::move(dir)), relative_(std::move(relative)),
      exclusions_(state.where) {}

bool PageRewriter::workAlone() const {
    return !state_.how.confirmEach && !run_.sink.pageLines();
}

// A preview numbers occurrences by line, and its plan is applied the same way.
bool PageRewriter::byOccurrence() const {
    return run_.plan || run_.sink.occurrences();
}

// A page of the run's plan, still as the preview saw it; a page left out of the plan is not
// touched, one changed since is listed.
bool PageRewriter::inPlan(OpenedPage& page) {
    if (!run_.plan)
        return true;
    if (!page.choice)
        return false;
    run_.planPagesMet.insert(page.file);
    if (page.mayBePlanned())
        return true;
    run_.changedSincePlan.push_back(page.shownPath);
    return false;
}

bool PageRewriter::mayBeWanted(const OpenedPage& page) const {
    return !run_.plan || page.mayBePlanned();
}

std::optional<OpenedPage> PageRewriter::open(std::size_t index, const DirectoryEntry& entry) {
    OpenedPage page = openFile(index, entry);
    if (!admit(page))
        return std::nullopt;
    return page;
}

OpenedPage PageRewriter::openAhead(std::size_t index, const DirectoryEntry& entry) {
    OpenedPage page = openFile(index, entry);
    page.ahead = true;
    return page;
}

OpenedPage PageRewriter::openFile(std::size_t index, const DirectoryEntry& entry) {
    const std::string listed = joinPath(relative_, entry.name);
    OpenedPage page{index, dir_->pathOf(entry.name), listed, listed, dir_, nullptr, {}};
    std::string name = entry.name;
    page.throughLink = entry.kind == EntryKind::LinkToRegularFile;
    // A link is followed to the file it names, which is rewritten in its own directory so
    // that the link stays a link; only files inside the run's start are.
    if (page.throughLink) {
        std::tie(page.dir, name) =
            memory_.start->followLink(*dir_, relative_, entry.name, page.shownPath);
        page.file = joinPath(pathBelow(page.dir->path(), memory_.start->realPath()), name);
    }
    page.source = std::make_unique<OpenedFile>(files_, *page.dir, name);
    page.original = page.source->status();
    if (!S_ISREG(page.original.mode))
        throw RunFailure({PathFileAccessError,
                          shownText(page.source->path()) + ": " + messages::notARegularFile()});
    if (run_.plan)
        page.choice = run_.plan->find(page.file);
    return page;
}

bool PageRewriter::admit(OpenedPage& page) {
    if (alreadyRewritten(page.throughLink, page.original) || !inPlan(page))
        return false;
    // A link's own name says nothing of where it leads: what it names is held against the
    // excludes and the version-control stores as the walk holds a name.
    if (page.throughLink && excludedBelowStart(page.file, false, exclusions_))
        return false;
    memory_.rewritten.insert(page.original.identity);
    if (page.throughLink)
        memory_.rewrittenThroughLink.insert(page.original.identity);
    return true;
}

WorkedPage PageRewriter::work(OpenedPage page, PassBuffers& buffers, PageLines* lines,
                              OccurrenceListener* listener) {
    const Matcher& matcher = matchers_.forPage(files_, *page.source, buffers.read,
                                               state_.how.confirmEach || lines || byOccurrence());
    PageOutput out(files_, *page.dir, *page.source, buffers.write,
                   {state_.how.dryRun, run_.journal != nullptr, run_.ledger()});
    WorkedPage worked;
    worked.page = std::move(page);
    rewriteInto(matcher, {lines, listener}, out, buffers, worked);
    if (worked.left != PageLeft::No)
        return worked; // its copy goes with out
    try {
        worked.copy = out.finish();
        // Beside other workers the copy goes on its way to disk while they make theirs, and
        // the batch's flush finds little left to write; alone, the pass would wait for it.
        if (worked.copy && worked.page.ahead)
            worked.copy->startWriteback();
    } catch (const RunFailure&) {
        worked.unfinished = std::current_exception();
    }
    worked.changed = out.anyChange();
    worked.hash = out.hash();
    if (worked.copy)
        giveMetadata(worked);
    if (worked.page.ahead)
        settleAhead(worked);
    return worked;
}

// A page worked ahead of its turn keeps its original in the journal and lets go of its
// descriptor here, on the worker, where nothing later needs it: the pages' order then waits
// for no more than the page's record and its rename.
void PageRewriter::settleAhead(WorkedPage& worked) {
    OpenedFile& source = *worked.page.source;
    if (worked.copy && !worked.metadataFailure && run_.journal) {
        if (std::optional<std::size_t> entry =
                run_.journal->linkAhead(source.fd(), worked.page.original))
            worked.linked = LinkedOriginal(*run_.journal, *entry);
    }
    // Its descriptor serves its backup, or the journal's copy of its bytes, and nothing else.
    const bool backedUp = state_.how.keepBackup || !state_.how.backupSuffix.empty();
    if (!worked.copy || (!backedUp && (worked.linked || !run_.journal)))
        source.close();
}

// The copy gets its page's mode, owner and attributes and is closed before it waits to be
// saved; a failure here tells the user only once the page is queued, as if it came then.
void PageRewriter::giveMetadata(WorkedPage& worked) {
    worked.written = worked.copy->status();
    try {
        const OpenedFile& source = *worked.page.source;
        worked.attributes = attributesOf(files_, source.fd(), source.path());
        applyMetadata(files_, *worked.copy, worked.page.original, worked.attributes);
        // Set last, once every byte is written: a later write would move the time again.
        std::error_code ec;
        if (state_.how.keepTimes &&
            !files_.setModificationTime(worked.copy->fd(), worked.page.original.modified, ec))
            throw RunFailure(runErrorFrom(ec, source.path()));
        if (state_.how.keepTimes)
            worked.written = worked.copy->status(); // as the journal records it
        worked.copy->close(); // where closing reports a failed write, the copy is incomplete
    } catch (const RunFailure&) {
        worked.metadataFailure = std::current_exception();
    }
}

std::optional<PendingPage> PageRewriter::finish(WorkedPage worked) {
    if (worked.left != PageLeft::No) {
        run_.pageReplacements = 0;
        if (worked.left == PageLeft::Stopped)
            run_.totals.stopped = true;
        return std::nullopt;
    }
    // Changed between its status and its reading: nothing of it is replaced.
    if (worked.page.choice && worked.readHash != worked.page.choice->guard.hash) {
        run_.changedSincePlan.push_back(worked.page.shownPath);
        run_.pageReplacements = 0;
        return std::nullopt;
    }
    run_.pageReplacements = worked.replacements;
    run_.totals.replacements += worked.replacements;
    if (worked.unfinished)
        std::rethrow_exception(worked.unfinished);
    if (!worked.changed || !saveWanted(worked.page.listed))
        return std::nullopt;
    if (state_.how.dryRun) {
        ++run_.totals.pagesChanged;
        return std::nullopt;
    }
    memory_.produced.insert(worked.written.identity);
    OpenedPage& page = worked.page;
    return PendingPage{page.index,
                       page.shownPath,
                       worked.replacements,
                       std::move(page.dir),
                       std::move(page.source),
                       std::move(worked.copy),
                       page.original,
                       std::move(worked.attributes),
                       std::move(worked.hash),
                       std::nullopt,
                       worked.written,
                       worked.metadataFailure,
                       std::move(worked.linked),
                       std::nullopt};
}

std::optional<PendingPage> PageRewriter::rewrite(std::size_t index, const DirectoryEntry& entry,
                                                 PassBuffers& buffers) {
    std::optional<OpenedPage> page = open(index, entry);
    if (!page)
        return std::nullopt;
    return finish(work(std::move(*page), buffers, run_.sink.pageLines(), run_.sink.occurrences()));
}

// A file this run wrote, or one rewritten when a link led to it, is not rewritten again. A
// second hard link is: it still holds the old bytes under its own name.
bool PageRewriter::alreadyRewritten(bool throughLink, const FileStatus& original) const {
    if (memory_.produced.contains(original.identity))
        return true;
    return throughLink ? memory_.rewritten.contains(original.identity)
                       : memory_.rewrittenThroughLink.contains(original.identity);
}

void PageRewriter::rewriteInto(const Matcher& matcher, Receivers to, PageOutput& out,
                               PassBuffers& buffers, WorkedPage& worked) {
    const OpenedPage& page = worked.page;
    const OpenedFile& source = *page.source;
    PageMatcher bound(matcher, buffers.folded, source.path(),
                      run_.matchBudget.value_or(pageMatchBudget));
    PageLines* lines = to.lines;
    OccurrenceListener* listener = to.listener;
    std::vector<PlaceRange> places;
    if (state_.match.linksOnly) {
        places = linkPlacesOf(files_, source, buffers.read, state_.match, matcher.encoding());
        bound.keepTo(places);
    } else if (matcher.streams() && !state_.how.confirmEach && !lines && !byOccurrence()) {
        StreamReplacer replacer(files_, buffers.read);
        worked.replacements =
            replacer.run(source.fd(), source.path(), bound, out, state_.match.maxReplacements);
        return;
    }
    if (lines)
        lines->pageBegins(page.shownPath, page.file);
    if (listener) {
        const auto& encoding = matcher.encoding();
        const bool utf8 = !encoding || encoding->form == ByteForm::Utf8;
        listener->pageBegins(page.shownPath, page.file,
                             utf8 ? std::string() : std::string(encoding->name));
    }
    rewriteByLines(bound, out, to, buffers, worked);
    // A page left unread has no end to tell, as one that failed has none.
    if (worked.left != PageLeft::No)
        return;
    if (lines)
        lines->pageEnds();
    if (listener)
        listener->pageEnds({page.original.identity, page.original.size, page.original.modified,
                            worked.readHash, std::string(page.link())});
}

void PageRewriter::rewriteByLines(PageMatcher& matcher, PageOutput& out, Receivers to,
                                  PassBuffers& buffers, WorkedPage& worked) {
    const OpenedPage& page = worked.page;
    const OpenedFile& source = *page.source;
    PageLines* lines = to.lines;
    LineReplacer replacer(state_, run_.prompt, run_.questions, run_.pointer, matcher,
                          {to.listener, page.choice}, page.listed);
    LineReader reader(files_, source.fd(), source.path(), buffers.read);
    if (state_.how.confirmEach)
        replacer.countedAhead(
            countAhead(reader, files_, source.fd(), source.path(), matcher, buffers.folded));
    std::optional<ContentHash> read;
    if (byOccurrence())
        read.emplace();
    std::uint64_t offset = 0; // of the line in the page, for the places matches keep to
    // The rewritten line goes to the receiver of lines piece by piece, never as a second
    // copy of the line.
    try {
        reader.forEach(false, [&](std::string_view text, bool endsWithLf) {
            if (read) {
                read->update(text);
                if (endsWithLf)
                    read->update("\n");
            }
            if (lines)
                lines->lineBegins(text);
            matcher.textAt(offset);
            offset += text.size() + (endsWithLf ? 1 : 0);
            replacer.replace(text, endsWithLf, [&](std::string_view piece, bool replaced) {
                replaced ? out.changed(piece) : out.unchanged(piece);
                if (lines)
                    lines->piece(piece, replaced);
            });
            if (replacer.left() != PageLeft::No)
                throw PageLeftUnread{};
            if (endsWithLf)
                out.unchanged("\n");
            if (lines)
                lines->lineEnds(endsWithLf);
        });
    } catch (const PageLeftUnread&) {
        worked.left = replacer.left();
        return;
    }
    if (read)
        worked.readHash = read->hex();
    worked.replacements = replacer.replacements();
}

bool PageRewriter::saveWanted(const std::string& page) {
    if (run_.pageReplacements == 0 || !state_.how.confirmEach)
        return true;
    run_.pointer.setScreenPointer(Pointer::Default);
    SaveQuestion question{messages::saveQuestion(run_.pageReplacements, page), page,
                          run_.pageReplacements};
    return run_.questions.ask(std::move(question)).answer == Answer::Ok;
}

} // namespace wendrix
