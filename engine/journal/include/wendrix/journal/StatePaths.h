#pragma once

#include <string>

namespace wendrix {

// Where the run journal lives: $XDG_STATE_HOME/wendrix/runs, or ~/.local/state/wendrix/runs
// when that is unset or not an absolute path.
std::string runsDirectory();

} // namespace wendrix
