/*
 * Counts and reports a run's failures and keeps track of whether the run was stopped.
 */
#include "wendrix/seam/RunContext.h"

#include "wendrix/seam/RunError.h"

namespace wendrix {

void reportRunError(RunContext& run, const RunError& error, LeftAloneReason reason,
                    std::optional<std::size_t> page, const std::string& path) {
    ++run.totals.failures;
    // Once set, refused stays set, whatever the reason of later failures.
    run.totals.refused = run.totals.refused || reason == LeftAloneReason::RunRefused;
    run.sink.leftAlone({path, reason, error.number, error.description, page});
    stopAsked(run); // an answer to the error may end the run before anything else
}

bool stopAsked(RunContext& run) {
    // After the first stop the sink is not asked again, so a stop cannot be withdrawn.
    if (!run.totals.stopped && run.sink.stopRequested())
        run.totals.stopped = true;
    return run.totals.stopped;
}

std::string LeftAlone::message() const {
    return RunError{errorNumber, description}.message();
}

} // namespace wendrix
