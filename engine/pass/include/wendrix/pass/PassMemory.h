#pragma once

#include "wendrix/fs/RunStart.h"
#include "wendrix/match/RunMatchers.h"
#include "wendrix/pass/BackupNames.h"
#include "wendrix/pass/DescriptorShare.h"
#include "wendrix/pass/IdentitySet.h"
#include "wendrix/seam/FileOps.h"
#include "wendrix/seam/RunContext.h"

#include <memory>
#include <optional>
#include <sys/types.h>
#include <vector>

namespace wendrix {

class WorkerPool;

// A directory whose entries a pass renamed, on the file system of device.
struct RenamedDirectory {
    dev_t device = 0;
    std::shared_ptr<OpenedDirectory> dir;
};

// What one pass of a run leaves for the next.
struct PassMemory {
    // Files read and rewritten, and of those the ones reached through a link; a file
    // reached through a link is rewritten once, however many names lead to it.
    IdentitySet rewritten;
    IdentitySet rewrittenThroughLink;
    IdentitySet produced; // the copies the run put in their place
    BackupNames backups;
    // Compiled when the run starts, or handed over by the run's caller, which compiled them
    // before its questions.
    std::shared_ptr<RunMatchers> runMatchers;
    std::shared_ptr<RunStart> start;     // of the run from the directory at work
    std::shared_ptr<WorkerPool> workers; // made at the first pass that works pages side by side
    // How many pages may be open at once, and directories left unflushed, by the descriptors
    // the run could still open when it started.
    DescriptorShare descriptors = descriptorShare(descriptorsFree());
    // In a run over many directories, those whose renames no flush has covered yet: the
    // next batch's flush of their file system covers them, the end of the walk the rest.
    std::vector<RenamedDirectory> unflushed;

    // The run's matchers, made when first asked for.
    RunMatchers& matchers(const RunRequest& request) {
        if (!runMatchers)
            runMatchers = std::make_shared<RunMatchers>(request);
        return *runMatchers;
    }
};

// The run's memory, made at its first pass.
PassMemory& passMemoryOf(RunContext& run);

// The run's start, opened by its path: throws RunFailure when it cannot be, or when it is no
// longer the directory the run's caller checked (renamed away and another, or a link, put in
// its place by someone who may change the path).
std::shared_ptr<RunStart> openRunStart(RunContext& run, const std::string& directory);

} // namespace wendrix
