#pragma once

#include "engine/BackupNames.h"
#include "engine/FileOps.h"
#include "engine/MainState.h"
#include "engine/WindowServices.h"

namespace wendrix {

// One pass over the files that File1 lists for Dir1's directory: each is rewritten
// through a temporary copy and put in place in one step, with the questions, backups
// and final report that the options ask for. Failures are reported and never leave a
// source file damaged. backups names the backup copies of the whole run.
void RewriteFiles(MainState& state, EngineWindow& window, FileOps& files, BackupNames& backups);

// The directory that holds temporary and backup copies: TEMP, else TMPDIR, else /tmp.
std::string temporaryDirectory();

} // namespace wendrix
