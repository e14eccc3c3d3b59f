/*
 * Gives a run the memory its passes share, made on first use, and opens the run's start directory,
 * refusing one whose identity differs from the one checked before.
 */
#include "wendrix/pass/PassMemory.h"

#include "wendrix/seam/Messages.h"
#include "wendrix/seam/RunError.h"
#include "wendrix/seam/ShownText.h"

namespace wendrix {

PassMemory& passMemoryOf(RunContext& run) {
    if (!run.passMemory)
        run.passMemory = std::make_shared<PassMemory>();
    return *run.passMemory;
}

std::shared_ptr<RunStart> openRunStart(RunContext& run, const std::string& directory) {
    auto start = std::make_shared<RunStart>(
        run.files, run.startPath.empty() ? directory : run.startPath, directory);
    if (!run.startChecked)
        return start;
    // The status comes from the descriptor just opened, not from the path, so the directory
    // compared is the very one the pass will work in.
    FileStatus status;
    std::error_code ec;
    if (!run.files.status(start->directory()->fd(), status, ec))
        throw RunFailure(runErrorFrom(ec, directory));
    if (status.identity != *run.startChecked)
        throw RunFailure(
            {PathFileAccessError, shownText(directory) + ": " + messages::directoryReplaced()});
    return start;
}

} // namespace wendrix
