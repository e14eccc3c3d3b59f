#pragma once

#include "wendrix/diff/DiffOutput.h"
#include "wendrix/seam/Occurrences.h"
#include "wendrix/seam/RunContext.h"
#include "wendrix/seam/RunRequest.h"

#include <string>

namespace wendrix {

// Writes the unified diff of one page a preview listed, as replacing the occurrences of
// choice would change it: the text wendrix-cli --diff shows for that page. file names the
// page below directory, the run's start; state holds the preview's texts and options.
// Nothing is written to the page. False, with nothing written, when the page is no longer
// the one the preview read. Throws RunFailure when the page cannot be read.
bool WritePageDiff(RunRequest state, RunContext& run, const std::string& directory,
                   const std::string& file, const PageChoice& choice, DiffOutput& output);

} // namespace wendrix
