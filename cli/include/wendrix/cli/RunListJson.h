#pragma once
// A run of the journal as --list-runs --json tells it: one JSON object a line, whose fields
// are a promise to scripts, listed in --help.

#include "wendrix/engine/Journal.h"
#include "wendrix/engine/Plan.h"

#include <string>

namespace wendrix::cli {

std::string runObject(const RunRecord& run);

// The suffix of a run's backups beside its pages as "backup_suffix", null where it had none.
void putSuffix(nlohmann::ordered_json& object, const std::string& suffix);

} // namespace wendrix::cli
