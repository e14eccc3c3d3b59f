#include "wendrix/seam/RunContext.h"

#include "wendrix/seam/RunError.h"

namespace wendrix {

void reportRunError(RunContext& run, const RunError& error) {
    ++run.totals.failures;
    run.dialogs.messageBox(error.message(), Buttons::Ok);
}

} // namespace wendrix
