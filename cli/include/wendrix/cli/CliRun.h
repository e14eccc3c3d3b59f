#pragma once

#include "wendrix/cli/CliOptions.h"
#include "wendrix/cli/Console.h"
#include "wendrix/engine/Journal.h"
#include "wendrix/engine/Run.h"

#include <memory>
#include <optional>
#include <vector>

namespace wendrix::cli {

// The journals of the runs, kept past the end of the work: dropping old runs may still go
// on in them when all is said.
using Journals = std::vector<std::unique_ptr<StoredRunJournal>>;

// The run's request as the options ask, with the pairs read from their file; nullopt, after
// the message, when that cannot be read. Unless quiet, a replacement in sed's habits is
// warned of on standard error first.
std::optional<RunRequest> runStateFor(const CliOptions& options, Console& console);

// How wendrix-cli words the question before a replacement.
PromptStyle terminalPrompt();

// Runs the engine's pass as the options ask, over each PATH in turn, and reports what
// it did; the exit status. ttyFd is where --ask asks, or -1.
int runReplacement(const CliOptions& options, Console& console, FileOps& files, int ttyFd,
                   Journals& journals);

// Ends the program with status once its output is out; where a run kept pages, the old
// runs beyond the journal's limits are left to a process of its own, so that neither the
// report nor the exit waits for them to be freed.
[[noreturn]] void exitLeavingUpkeep(int status, const Journals& journals);

} // namespace wendrix::cli
