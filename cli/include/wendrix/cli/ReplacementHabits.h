#pragma once
// Replacements written in sed's habits, which wendrix-cli writes as they are: \1 and & for a
// pattern's groups, or $1 in a literal run. A user who meant a group is told once, before the
// run, how Wendrix writes it.

#include "wendrix/engine/Run.h"

#include <string>
#include <vector>

namespace wendrix::cli {

// One warning for each habit the request's replacements show, the first form met named.
std::vector<std::string> replacementHabits(const RunRequest& request);

} // namespace wendrix::cli
