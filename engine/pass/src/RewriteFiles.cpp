#include "wendrix/pass/RewriteFiles.h"

#include "wendrix/fs/DirectoryListing.h"
#include "wendrix/fs/LineStream.h"
#include "wendrix/fs/Paths.h"
#include "wendrix/fs/PutInPlace.h"
#include "wendrix/fs/ScopedFiles.h"
#include "wendrix/match/LineReplacer.h"
#include "wendrix/match/MultiByteMatcher.h"
#include "wendrix/match/PageTexts.h"
#include "wendrix/match/StreamReplacer.h"
#include "wendrix/pass/PageBatch.h"
#include "wendrix/pass/PageOutput.h"
#include "wendrix/pass/PassMemory.h"
#include "wendrix/seam/Messages.h"
#include "wendrix/seam/RunError.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace wendrix {

namespace {

class RewritePass {
public:
    RewritePass(MainState& state, RunContext& run, std::string directory)
        : state_(state), run_(run), files_(run.files), directory_(std::move(directory)),
          memory_(passMemoryOf(run)), batch_(run, readBuffer_),
          texts_(state.searchText, state.replaceText, run.settings.forcedEncoding) {}

    void run() {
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

private:
    // Opens the directory and the one for backups, and lists the pages.
    bool prepare() {
        if (!run_.settings.dryRun) {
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
        }
        dir_ = std::make_shared<OpenedDirectory>(files_, directory_);
        if (run_.startDirectory.empty())
            run_.startDirectory = files_.realPathAt(dir_->fd(), ".").value_or(directory_);
        std::vector<DirectoryEntry> entries;
        std::error_code ec;
        if (!files_.listDirectory(dir_->fd(), entries, ec))
            throw RunFailure(runErrorFrom(ec, directory_));
        pages_ = pageEntriesOf(std::move(entries), run_.settings.patterns);
        return true;
    }

    void rewritePages() {
        std::vector<std::string> names;
        for (const DirectoryEntry& page : pages_)
            names.push_back(page.name);
        ++run_.totals.directories;
        run_.observer.passBegins(directory_, names);
        // Only a directory with pages pays for the buffers: a run over thousands of
        // directories passes many without any.
        if (!pages_.empty()) {
            readBuffer_.resize(streamBufferSize);
            writeBuffer_.resize(streamBufferSize);
        }
        for (std::size_t index = 0; index < pages_.size(); ++index) {
            if (run_.observer.stopRequested()) {
                run_.totals.stopped = true;
                return;
            }
            rewritePage(index);
        }
    }

    // Any failure ends this page's work with one message; its copy is gone.
    void rewritePage(std::size_t index) {
        state_.changeCount = 0;
        run_.observer.pageBegins(index);
        run_.pointer.setScreenPointer(Pointer::Hourglass);
        PageOutcome outcome;
        try {
            if (rewriteAndQueue(index, pages_[index]))
                return; // the batch reports the page when it is saved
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

    // True when the page waits in the batch to be saved.
    bool rewriteAndQueue(std::size_t index, const DirectoryEntry& entry) {
        std::shared_ptr<OpenedDirectory> dir = dir_;
        std::string name = entry.name;
        if (entry.kind == EntryKind::LinkToRegularFile)
            resolveLink(dir, name);
        auto source = std::make_unique<OpenedFile>(files_, *dir, name);
        const FileStatus original = source->status();
        if (!S_ISREG(original.mode))
            throw RunFailure(
                {PathFileAccessError, source->path() + ": " + messages::notARegularFile});
        const bool throughLink = entry.kind == EntryKind::LinkToRegularFile;
        if (alreadyRewritten(throughLink, original))
            return false;
        memory_.rewritten[original.identity] |= throughLink;

        PageLines* lines = run_.observer.pageLines();
        const PageTexts texts =
            texts_.textsFor(files_, *source, readBuffer_, state_.confirmEach || lines);
        PageOutput out(files_, *dir, *source, writeBuffer_,
                       {run_.settings.dryRun, run_.journal != nullptr});
        rewriteInto(*source, dir_->pathOf(entry.name), texts, lines, out);
        passTotal_ += state_.changeCount;
        run_.totals.replacements += state_.changeCount;
        std::unique_ptr<CreatedFile> copy = out.finish();
        if (!out.anyChange() || !saveWanted())
            return false;
        if (run_.settings.dryRun) {
            ++run_.totals.pagesChanged;
            return false;
        }
        memory_.produced.insert(copy->status().identity);
        batch_.add({index,
                    state_.changeCount,
                    std::move(dir),
                    std::move(source),
                    std::move(copy),
                    original,
                    {},
                    out.hash(),
                    std::nullopt});
        return true;
    }

    // A link is followed to the file it names, which is rewritten in its own directory,
    // so that the link stays a link; only files inside the run's start directory are.
    void resolveLink(std::shared_ptr<OpenedDirectory>& dir, std::string& name) {
        const std::string path = dir_->pathOf(name);
        const std::optional<std::string> target = files_.realPathAt(dir_->fd(), name);
        if (!target)
            throw RunFailure(runErrorOf(FileNotFound, path));
        if (!isWithin(*target, run_.startDirectory))
            throw RunFailure({PathFileAccessError, path + ": " + messages::linkLeadsOutside});
        const std::size_t slash = target->rfind('/');
        dir =
            std::make_shared<OpenedDirectory>(files_, slash == 0 ? "/" : target->substr(0, slash));
        name = target->substr(slash + 1);
    }

    // A file this run wrote, or one rewritten when a link led to it, is not rewritten
    // again. A second hard link is: it still holds the old bytes under its own name.
    bool alreadyRewritten(bool throughLink, const FileStatus& original) const {
        if (memory_.produced.count(original.identity))
            return true;
        const auto found = memory_.rewritten.find(original.identity);
        return found != memory_.rewritten.end() && (throughLink || found->second);
    }

    void rewriteInto(const OpenedFile& source, const std::string& shownPath, const PageTexts& texts,
                     PageLines* lines, PageOutput& out) {
        const bool streamed = !state_.confirmEach && !lines && !texts.multiByte() &&
                              !texts.search.empty() && texts.search.find('\n') == std::string::npos;
        if (streamed) {
            StreamReplacer replacer(files_, readBuffer_, upperBuffer_);
            state_.changeCount +=
                replacer.run(source.fd(), source.path(),
                             {texts.search, texts.replace, state_.caseSensitive}, out);
            return;
        }
        if (lines)
            lines->pageBegins(shownPath);
        rewriteByLines(source, texts, out, lines);
        if (lines)
            lines->pageEnds();
    }

    void rewriteByLines(const OpenedFile& source, const PageTexts& page, PageOutput& out,
                        PageLines* lines) {
        std::optional<MultiByteMatcher> matcher;
        if (page.multiByte())
            matcher.emplace(*page.encoding);
        LineTexts texts{page.search, page.replace};
        texts.displayed = [&page](std::string_view bytes) { return page.displayed(bytes); };
        texts.shownSearch = &state_.searchText;
        texts.shownReplace = &state_.replaceText;
        texts.matcher = matcher ? &*matcher : nullptr;
        LineReplacer replacer(state_, run_.dialogs, run_.pointer, texts, upperLine_);
        LineReader reader(files_, source.fd(), source.path(), readBuffer_);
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

    bool saveWanted() {
        if (state_.changeCount == 0 || !state_.confirmEach)
            return true;
        run_.pointer.setScreenPointer(Pointer::Default);
        return run_.dialogs.messageBox(messages::saveQuestion(state_.changeCount),
                                       Buttons::OkCancelQuestion) == Answer::Ok;
    }

    void finish() {
        run_.pointer.setScreenPointer(Pointer::Default);
        run_.observer.passEnded(directory_, passTotal_);
        if (passTotal_ != 0 && state_.reportWhenDone)
            run_.dialogs.messageBox(messages::passReport(passTotal_), Buttons::Ok);
    }

    void report(const RunError& error) { reportRunError(run_, error); }

    MainState& state_;
    RunContext& run_;
    FileOps& files_;
    const std::string directory_;
    std::shared_ptr<OpenedDirectory> dir_;
    std::vector<DirectoryEntry> pages_;
    std::vector<char> readBuffer_;
    std::vector<char> writeBuffer_;
    std::vector<char> upperBuffer_;
    std::string upperLine_;
    PassMemory& memory_;
    PageBatch batch_;
    PageTextsFinder texts_;
    std::int64_t passTotal_ = 0;
};

} // namespace

void RewriteFiles(MainState& state, RunContext& run, const std::string& directory) {
    RewritePass(state, run, directory).run();
}

std::string temporaryDirectory() {
    for (const char* variable : {"TEMP", "TMPDIR"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return "/tmp";
}

} // namespace wendrix
