#include "wendrix/cli/JournalUpkeep.h"

#include "wendrix/cli/ExitStatus.h"
#include "wendrix/engine/Files.h"
#include "wendrix/engine/Journal.h"
#include "wendrix/seam/RunError.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>

extern char** environ;

namespace wendrix::cli {

namespace {

// The same program file as this process, whatever has become of its name since.
constexpr const char* thisProgram = "/proc/self/exe";

bool spawnUpkeep() {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return false;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return false;
    }
    bool ready = true;
    for (const int fd : {0, 1, 2})
        ready = ready && posix_spawn_file_actions_addopen(&actions, fd, "/dev/null",
                                                          fd == 0 ? O_RDONLY : O_WRONLY, 0) == 0;
    // Its own session: a Ctrl-C or hang-up meant for the shell's job does not reach it.
    sigset_t none;
    sigemptyset(&none);
    ready = ready && posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
            posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK) == 0;
    char program[] = "wendrix-cli";
    char option[] = "--finish-upkeep";
    char* arguments[] = {program, option, nullptr};
    pid_t helper = 0;
    const bool started =
        ready && posix_spawn(&helper, thisProgram, &actions, &attributes, arguments, environ) == 0;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return started;
}

} // namespace

void startUpkeep() {
    PosixFileOps files;
    // Most runs push nothing out: a look costs less than a process.
    try {
        const auto runs = openRunsDirectory(files, runsDirectory(), Missing::Leave);
        if (!runs || !runsBeyondLimits(files, *runs))
            return;
    } catch (const RunFailure&) {
        return; // what the run could use it cannot: nothing to drop either
    }
    if (!spawnUpkeep())
        finishUpkeep(files);
}

int finishUpkeep(FileOps& files) {
    try {
        const auto runs = openRunsDirectory(files, runsDirectory(), Missing::Leave);
        if (!runs)
            return 0;
        lockFolder(files, *runs, FileLock::Shared);
        pruneRuns(files, *runs);
    } catch (const RunFailure&) {
        return Trouble;
    }
    return 0;
}

} // namespace wendrix::cli
