#pragma once
// The backups beside the pages, as sed -i.bak and perl -pi.bak keep them.

#include "wendrix/cli/CliOptions.h"

#include <CLI/CLI.hpp>

namespace wendrix::cli {

// --backup-suffix, which cannot go with -b (backup, its option).
void addBackupSuffixOption(CLI::App& app, MannerRequest& how, CLI::Option* backup);

// False, after a usage error, where the suffix given cannot name the backups of the pages the
// run's patterns take.
bool backupSuffixAccepted(const CLI::App& app, const CliOptions& options);

} // namespace wendrix::cli
