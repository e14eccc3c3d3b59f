#pragma once

#include "wendrix/seam/RunContext.h"
#include "wendrix/seam/RunRequest.h"

#include <string>

namespace wendrix {

// One pass over the pages of directory: each page with a replacement is rewritten into
// a copy beside it and put in place in one step, with the questions, backups and final
// report that the options ask for. Pages without a replacement are left untouched.
// Failures are reported and never leave a page damaged.
// directory is the start of the run: links are followed only where they stay inside it.
void RewriteFiles(const RunRequest& state, RunContext& run, const std::string& directory);

// The same in a directory the walk listed below the run's start (path names it in
// messages): reached from the start's descriptor, and left alone with a message when it
// is no longer the directory listed.
void RewriteListedDirectory(const RunRequest& state, RunContext& run, const std::string& path,
                            const ListedDirectory& listed);

// At the end of a run over many directories: flushes the directories whose renames no
// later flush covered, reporting any that fails.
void SyncRenamedDirectories(RunContext& run);

// The directory that holds the backup copies: TEMP, else TMPDIR, else /tmp.
std::string temporaryDirectory();

} // namespace wendrix
