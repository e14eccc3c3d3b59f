#pragma once
// One page of a pass: reached (through its link, if it is one), read through the run's
// matcher for its encoding, and written into a copy beside it that waits to be saved.

#include "wendrix/fs/ScopedFiles.h"
#include "wendrix/match/Matcher.h"
#include "wendrix/pass/PageBatch.h"
#include "wendrix/pass/PageOutput.h"
#include "wendrix/pass/PassMemory.h"
#include "wendrix/seam/MainState.h"
#include "wendrix/seam/RunContext.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wendrix {

// The buffers a pass lends each page, so that a pass over many small pages reuses them.
struct PassBuffers {
    std::vector<char> read;
    std::vector<char> write;
    std::vector<char> folded;
};

class PageRewriter {
public:
    PageRewriter(MainState& state, RunContext& run, PassMemory& memory,
                 std::shared_ptr<OpenedDirectory> dir, std::string relative, PassBuffers& buffers);

    // The page rewritten into its copy, state.changeCount its replacements; a page with
    // nothing to save (no change, declined, a dry run, rewritten already) gives nullopt.
    // Throws RunFailure and the page stays as it was.
    std::optional<PendingPage> rewrite(std::size_t index, const DirectoryEntry& entry);

private:
    struct PageNames {
        std::string shown; // as the pass lists the page
        std::string file;  // the file rewritten, below the start
    };

    bool alreadyRewritten(bool throughLink, const FileStatus& original) const;
    void rewriteInto(const OpenedFile& source, const PageNames& names, const Matcher& matcher,
                     PageLines* lines, PageOutput& out);
    void rewriteByLines(const OpenedFile& source, PageMatcher& matcher, PageOutput& out,
                        PageLines* lines);
    bool saveWanted();

    MainState& state_;
    RunContext& run_;
    FileOps& files_;
    PassMemory& memory_;
    std::shared_ptr<OpenedDirectory> dir_;
    const std::string relative_; // dir_ below the run's start
    PassBuffers& buffers_;
};

} // namespace wendrix
