#pragma once
// The exit status, as grep gives it, so that scripts can tell the outcomes apart.

#include "wendrix/engine/Run.h"

namespace wendrix::cli {

enum ExitStatus : int {
    Replaced = 0,       // something was replaced, or with a dry run would be
    PassedThrough = 0,  // a filter's input went through to its output, matched or not
    NothingMatched = 1, // no page changed
    Trouble = 2,        // a usage error, or a page or directory that could not be handled
};

// 128 plus the signal when one stopped the run.
inline int exitStatusOf(const RunTotals& totals, int stopSignal) {
    if (stopSignal != 0)
        return 128 + stopSignal;
    if (totals.failures > 0)
        return Trouble;
    return totals.pagesChanged > 0 ? Replaced : NothingMatched;
}

} // namespace wendrix::cli
