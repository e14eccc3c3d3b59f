#pragma once
// A run of the journal as --list-runs --json tells it: one JSON object a line, whose fields
// are a promise to scripts, listed in --help.

#include "wendrix/engine/Journal.h"

#include <string>

namespace wendrix::cli {

std::string runObject(const RunRecord& run);

} // namespace wendrix::cli
