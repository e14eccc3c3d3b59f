#pragma once

#include "wendrix/fs/RunStart.h"
#include "wendrix/match/RunMatchers.h"
#include "wendrix/pass/BackupNames.h"
#include "wendrix/pass/IdentitySet.h"
#include "wendrix/seam/FileOps.h"
#include "wendrix/seam/RunContext.h"

#include <memory>
#include <optional>

namespace wendrix {

class WorkerPool;

// What one pass of a run leaves for the next.
struct PassMemory {
    // Files read and rewritten, and of those the ones reached through a link; a file
    // reached through a link is rewritten once, however many names lead to it.
    IdentitySet rewritten;
    IdentitySet rewrittenThroughLink;
    IdentitySet produced; // the copies the run put in their place
    BackupNames backups;
    std::optional<RunMatchers> runMatchers;
    std::shared_ptr<RunStart> start;     // of the run from the directory at work
    std::shared_ptr<WorkerPool> workers; // made at the first pass that works pages side by side

    // The run's matchers, made at its first page.
    RunMatchers& matchers(const RunRequest& request) {
        if (!runMatchers)
            runMatchers.emplace(request);
        return *runMatchers;
    }
};

// The run's memory, made at its first pass.
PassMemory& passMemoryOf(RunContext& run);

} // namespace wendrix
