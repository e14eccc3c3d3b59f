#include "PageRewriter.h"

#include "wendrix/fs/LineStream.h"
#include "wendrix/fs/Paths.h"
#include "wendrix/match/LineReplacer.h"
#include "wendrix/match/StreamReplacer.h"
#include "wendrix/seam/Messages.h"
#include "wendrix/seam/RunError.h"

#include <sys/stat.h>

namespace wendrix {

PageRewriter::PageRewriter(MainState& state, RunContext& run, PassMemory& memory,
                           std::shared_ptr<OpenedDirectory> dir, PassBuffers& buffers)
    : state_(state), run_(run), files_(run.files), memory_(memory), dir_(std::move(dir)),
      buffers_(buffers) {}

std::optional<PendingPage> PageRewriter::rewrite(std::size_t index, const DirectoryEntry& entry) {
    std::shared_ptr<OpenedDirectory> dir = dir_;
    std::string name = entry.name;
    const bool throughLink = entry.kind == EntryKind::LinkToRegularFile;
    if (throughLink)
        resolveLink(dir, name);
    auto source = std::make_unique<OpenedFile>(files_, *dir, name);
    const FileStatus original = source->status();
    if (!S_ISREG(original.mode))
        throw RunFailure({PathFileAccessError, source->path() + ": " + messages::notARegularFile});
    if (alreadyRewritten(throughLink, original))
        return std::nullopt;
    memory_.rewritten[original.identity] |= throughLink;

    PageLines* lines = run_.observer.pageLines();
    const Matcher& matcher = memory_.matchers(state_).forPage(files_, *source, buffers_.read,
                                                              state_.confirmEach || lines);
    PageOutput out(files_, *dir, *source, buffers_.write, {state_.dryRun, run_.journal != nullptr});
    rewriteInto(*source, dir_->pathOf(entry.name), matcher, lines, out);
    run_.totals.replacements += state_.changeCount;
    std::unique_ptr<CreatedFile> copy = out.finish();
    if (!out.anyChange() || !saveWanted())
        return std::nullopt;
    if (state_.dryRun) {
        ++run_.totals.pagesChanged;
        return std::nullopt;
    }
    memory_.produced.insert(copy->status().identity);
    return PendingPage{
        index, state_.changeCount, std::move(dir), std::move(source), std::move(copy), original,
        {},    out.hash(),         std::nullopt};
}

// A link is followed to the file it names, which is rewritten in its own directory, so that
// the link stays a link; only files inside the run's start directory are.
void PageRewriter::resolveLink(std::shared_ptr<OpenedDirectory>& dir, std::string& name) const {
    const std::string path = dir_->pathOf(name);
    const std::optional<std::string> target = files_.realPathAt(dir_->fd(), name);
    if (!target)
        throw RunFailure(runErrorOf(FileNotFound, path));
    if (!isWithin(*target, run_.startDirectory))
        throw RunFailure({PathFileAccessError, path + ": " + messages::linkLeadsOutside});
    const std::size_t slash = target->rfind('/');
    dir = std::make_shared<OpenedDirectory>(files_, slash == 0 ? "/" : target->substr(0, slash));
    name = target->substr(slash + 1);
}

// A file this run wrote, or one rewritten when a link led to it, is not rewritten again. A
// second hard link is: it still holds the old bytes under its own name.
bool PageRewriter::alreadyRewritten(bool throughLink, const FileStatus& original) const {
    if (memory_.produced.count(original.identity))
        return true;
    const auto found = memory_.rewritten.find(original.identity);
    return found != memory_.rewritten.end() && (throughLink || found->second);
}

void PageRewriter::rewriteInto(const OpenedFile& source, const std::string& shownPath,
                               const Matcher& matcher, PageLines* lines, PageOutput& out) {
    PageMatcher bound(matcher, buffers_.folded, source.path());
    if (matcher.streams() && !state_.confirmEach && !lines) {
        StreamReplacer replacer(files_, buffers_.read);
        state_.changeCount += replacer.run(source.fd(), source.path(), bound, out);
        return;
    }
    if (lines)
        lines->pageBegins(shownPath);
    rewriteByLines(source, bound, out, lines);
    if (lines)
        lines->pageEnds();
}

void PageRewriter::rewriteByLines(const OpenedFile& source, PageMatcher& matcher, PageOutput& out,
                                  PageLines* lines) {
    LineReplacer replacer(state_, run_.dialogs, run_.pointer, matcher);
    LineReader reader(files_, source.fd(), source.path(), buffers_.read);
    std::string after;
    reader.forEach(false, [&](std::string_view text, bool endsWithLf) {
        after.clear();
        replacer.replace(text, [&](std::string_view piece, bool replaced) {
            replaced ? out.changed(piece) : out.unchanged(piece);
            if (lines)
                after.append(piece);
        });
        if (endsWithLf)
            out.unchanged("\n");
        if (lines)
            lines->line(text, after, endsWithLf);
    });
}

bool PageRewriter::saveWanted() {
    if (state_.changeCount == 0 || !state_.confirmEach)
        return true;
    run_.pointer.setScreenPointer(Pointer::Default);
    return run_.dialogs.messageBox(messages::saveQuestion(state_.changeCount),
                                   Buttons::OkCancelQuestion) == Answer::Ok;
}

} // namespace wendrix
