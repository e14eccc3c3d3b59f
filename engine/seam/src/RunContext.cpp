/*
 * Counts every reported error as a failure, then keeps its message unshown while errors are muted
 * or shows it.
 */
#include "wendrix/seam/RunContext.h"

#include "wendrix/seam/RunError.h"

namespace wendrix {

void reportRunError(RunContext& run, const RunError& error) {
    ++run.totals.failures;
    if (run.errorsMuted) {
        run.unshownErrors.push_back(error.message());
        return;
    }
    if (run.dialogs.errorBox(error.message(), run.errorsMuted) == Answer::Stop)
        run.totals.stopped = true;
}

} // namespace wendrix
