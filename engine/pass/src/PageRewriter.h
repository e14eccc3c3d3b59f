#pragma once
// One page of a pass, in three steps: opened in page order (through its link, if it is
// one), worked (read through the run's matcher for its encoding and written into a copy
// beside it; pages without questions may be worked side by side), and finished in page
// order (counted, asked about, queued to be saved).

#include "wendrix/fs/Exclusions.h"
#include "wendrix/fs/ScopedFiles.h"
#include "wendrix/match/Matcher.h"
#include "wendrix/pass/LineReplacer.h"
#include "wendrix/pass/PageBatch.h"
#include "wendrix/pass/PageOutput.h"
#include "wendrix/pass/PassMemory.h"
#include "wendrix/seam/RunContext.h"
#include "wendrix/seam/RunRequest.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix {

// The buffers a pass lends each page, so that a pass over many small pages reuses them.
struct PassBuffers {
    std::vector<char> read;
    std::vector<char> write;
    std::vector<char> folded;
};

// A page open for its work.
struct OpenedPage {
    std::size_t index = 0;
    std::string shownPath; // as the directory lists it
    std::string file;      // the file rewritten, below the start: a link's target
    std::string listed;    // the page as listed, below the start, as its questions name it
    std::shared_ptr<OpenedDirectory> dir;
    std::unique_ptr<OpenedFile> source;
    FileStatus original;
    const PageChoice* choice = nullptr; // what the run's plan picked in the page
    bool throughLink = false;
    bool ahead = false; // opened on a worker, ahead of its turn

    // The link the page was reached through, as a guard names it; empty for no link.
    std::string_view link() const { return throughLink ? std::string_view(listed) : ""; }
    // The plan picked from this page, and it may still be as the plan saw it.
    bool mayBePlanned() const { return choice && choice->guard.mayBeSame(original, link()); }
};

// What the work made of a page.
struct WorkedPage {
    OpenedPage page;
    std::int64_t replacements = 0;
    bool changed = false;
    std::unique_ptr<CreatedFile> copy; // complete; null without a change or on a dry run
    // The copy's status once written, and the page's metadata given to it: where pages go
    // side by side, on the worker, so that the pages' order waits for as few calls as can be.
    FileStatus written;
    std::vector<ExtendedAttribute> attributes;
    std::exception_ptr metadataFailure; // thrown where the page is queued to be saved
    std::string hash;
    std::string readHash; // of the page as read, where a preview or a plan needs it
    // Left at the user's answer: not read to its end, no copy, nothing of it counted.
    PageLeft left = PageLeft::No;
    // A copy that could not be completed: its replacements were made and count all the
    // same, and the page stays as it was.
    std::exception_ptr unfinished;
    LinkedOriginal linked; // a page worked ahead: its original in the journal already
};

class PageRewriter {
public:
    PageRewriter(const RunRequest& state, RunContext& run, PassMemory& memory,
                 std::shared_ptr<OpenedDirectory> dir, std::string relative);
    // The request is kept by reference: it must outlive the pass.
    PageRewriter(RunRequest&&, RunContext&, PassMemory&, std::shared_ptr<OpenedDirectory>,
                 std::string) = delete;

    // In page order. nullopt for a file this run has rewritten already. Throws RunFailure.
    std::optional<OpenedPage> open(std::size_t index, const DirectoryEntry& entry);
    // On any thread, for a page that is no link: opened, without a look at what the run has
    // rewritten so far, which admit() takes at the page's turn. Throws RunFailure.
    OpenedPage openAhead(std::size_t index, const DirectoryEntry& entry);
    // In page order, for a page opened ahead: whether it is to be rewritten, as open() tells.
    bool admit(OpenedPage& page);
    // Whether a page opened ahead is worth its work: the run's plan may leave it alone.
    bool mayBeWanted(const OpenedPage& page) const;
    // On any thread, each with buffers of its own, where the page asks nothing and lines
    // is null (workAlone); listener hears its occurrences, on that thread. Throws
    // RunFailure and what memory and converters throw.
    WorkedPage work(OpenedPage page, PassBuffers& buffers, PageLines* lines,
                    OccurrenceListener* listener);
    // In page order: the page's count in state.changeCount and the run's totals, the save
    // question; the page to be saved, or nullopt (declined, a dry run, no change).
    std::optional<PendingPage> finish(WorkedPage worked);

    // The three in one, for a page worked in page order.
    std::optional<PendingPage> rewrite(std::size_t index, const DirectoryEntry& entry,
                                       PassBuffers& buffers);

    // Whether a page's work asks nothing of the user and tells the sink nothing but
    // its occurrences (which can wait for the page's turn), so that it may be done beside
    // the others.
    bool workAlone() const;

private:
    OpenedPage openFile(std::size_t index, const DirectoryEntry& entry);
    bool alreadyRewritten(bool throughLink, const FileStatus& original) const;
    void giveMetadata(WorkedPage& worked);
    void settleAhead(WorkedPage& worked);
    // Where a page's lines and occurrences go; either may be null.
    struct Receivers {
        PageLines* lines;
        OccurrenceListener* listener;
    };
    void rewriteInto(const Matcher& matcher, Receivers to, PageOutput& out, PassBuffers& buffers,
                     WorkedPage& worked);
    void rewriteByLines(PageMatcher& matcher, PageOutput& out, Receivers to, PassBuffers& buffers,
                        WorkedPage& worked);
    bool byOccurrence() const;
    bool inPlan(OpenedPage& page);
    bool saveWanted(const std::string& page);

    const RunRequest& state_;
    RunContext& run_;
    FileOps& files_;
    PassMemory& memory_;
    RunMatchers& matchers_; // the run's, compiled before its first page
    std::shared_ptr<OpenedDirectory> dir_;
    const std::string relative_; // dir_ below the run's start
    const Exclusions exclusions_;
};

} // namespace wendrix
