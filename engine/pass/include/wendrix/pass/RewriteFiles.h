#pragma once

#include "wendrix/seam/MainState.h"
#include "wendrix/seam/RunContext.h"

#include <string>

namespace wendrix {

// One pass over the pages of directory: each page with a replacement is rewritten into
// a copy beside it and put in place in one step, with the questions, backups and final
// report that the options ask for. Pages without a replacement are left untouched.
// Failures are reported and never leave a page damaged.
void RewriteFiles(MainState& state, RunContext& run, const std::string& directory);

// The directory that holds the backup copies: TEMP, else TMPDIR, else /tmp.
std::string temporaryDirectory();

} // namespace wendrix
