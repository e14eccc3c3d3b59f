/*
 * Works a single page through the PageRewriter that passes use, and tells its shown path, whether
 * it counted as changed and whether the run holds anything in changedSincePlan. The run's start is
 * opened on the first call and kept in the run's PassMemory. Later calls with the same run take it
 * from there, so directory then no longer decides where the start is.
 */
#include "wendrix/pass/PlannedPage.h"

#include "PageRewriter.h"

#include "wendrix/fs/LineStream.h"
#include "wendrix/fs/Paths.h"
#include "wendrix/fs/RunStart.h"
#include "wendrix/pass/PassMemory.h"

#include <memory>

namespace wendrix {

PlannedPageRead ReadPlannedPage(const RunRequest& state, RunContext& run,
                                const std::string& directory, const std::string& file,
                                PageLines& lines) {
    PassMemory& memory = passMemoryOf(run);
    if (!memory.start) {
        memory.start = std::make_shared<RunStart>(run.files, directory);
        run.startDirectory = memory.start->realPath();
    }
    // For "a/b/page.txt" the last slash is at 3, so relative is "a/b" and name "page.txt"; for
    // "page.txt" alone relative stays empty.
    const std::size_t slash = file.rfind('/');
    const std::string relative = slash == std::string::npos ? std::string() : file.substr(0, slash);
    const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    std::shared_ptr<OpenedDirectory> dir =
        relative.empty() ? memory.start->directory()
                         : memory.start->openDirectory(relative, joinPath(directory, relative));

    PageRewriter rewriter(state, run, memory, std::move(dir), relative);
    PlannedPageRead read;
    std::optional<OpenedPage> page = rewriter.open(0, {name, EntryKind::RegularFile, {}});
    if (page) {
        read.path = page->shownPath;
        PassBuffers buffers;
        buffers.read.resize(streamBufferSize);
        buffers.write.resize(streamBufferSize);
        // The total covers the whole run, so only its growth across finish tells whether this page
        // changed.
        const std::int64_t before = run.totals.pagesChanged;
        rewriter.finish(rewriter.work(std::move(*page), buffers, &lines, nullptr));
        read.changed = run.totals.pagesChanged > before;
    }
    read.changedSincePlan = !run.changedSincePlan.empty();
    return read;
}

} // namespace wendrix
