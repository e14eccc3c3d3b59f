#pragma once
// One pass over the pages of a directory, step by step: open the directory and the one for
// backups, list the pages, rewrite each into the batch, save the batch, report.

#include "PageRewriter.h"

#include "wendrix/fs/ScopedFiles.h"
#include "wendrix/pass/PageBatch.h"
#include "wendrix/pass/PassMemory.h"
#include "wendrix/seam/RunContext.h"
#include "wendrix/seam/RunRequest.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wendrix {

struct AheadSlot;
struct RunError;
class Exclusions;
class WorkerPool;

class RewritePass {
public:
    // Without listed, directory is the start of the run.
    RewritePass(const RunRequest& state, RunContext& run, std::string directory,
                std::optional<ListedDirectory> listed);
    // The request is kept by reference: it must outlive the pass.
    RewritePass(RunRequest&&, RunContext&, std::string, std::optional<ListedDirectory>) = delete;

    void run();

private:
    bool prepare();
    void openDirectory();
    std::vector<DirectoryEntry> namedPages(const std::vector<DirectoryEntry>& entries,
                                           const Exclusions& exclusions);
    void reportNonPage(const DirectoryEntry& entry);
    bool openBackupDirectory();
    void rewritePages();
    void rewritePage(PageRewriter& rewriter, std::size_t index);
    void rewriteSideBySide(PageRewriter& rewriter, WorkerPool& workers);
    void workAhead(PageRewriter& rewriter, std::size_t index, AheadSlot& slot,
                   PassBuffers& buffers);
    std::optional<PendingPage> finishInTurn(PageRewriter& rewriter, std::size_t index,
                                            AheadSlot& slot);
    template <typename Work> void guarded(std::size_t index, Work work);
    WorkerPool* sideBySide(const PageRewriter& rewriter);
    void finish();
    void report(const RunError& error);
    void reportPage(std::size_t index, const RunError& error);

    const RunRequest& state_;
    RunContext& run_;
    FileOps& files_;
    const std::string directory_;
    const std::optional<ListedDirectory> listed_;
    std::shared_ptr<OpenedDirectory> dir_;
    std::string below_; // the directory below the run's start, links resolved; "" for the start
    std::vector<DirectoryEntry> pages_;
    PassBuffers buffers_;
    PageBatch batch_;
    std::int64_t replacementsBefore_ = 0; // the run's, when the pass began
};

} // namespace wendrix
