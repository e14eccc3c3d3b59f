#pragma once
// The options of plans, written with -n and applied by another run, and what --help says of
// the JSON objects that scripts read.

#include "wendrix/cli/CliOptions.h"

#include <CLI/CLI.hpp>
#include <string>

namespace wendrix::cli {

void addPlanOptions(CLI::App& app, CliOptions& options);

// The usage error of combinations that cannot be, or empty.
std::string planOptionsRefusal(const CLI::App& app, const CliOptions& options);

// What --help says of the JSON objects, which scripts may rely on.
std::string jsonObjectsHelp();

} // namespace wendrix::cli
