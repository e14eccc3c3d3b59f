#pragma once
// The options of address mode's redirect maps: how a map is read, the site its paths alone
// belong to, standard input trusted to hold one, and the server rules written from it.

#include "wendrix/cli/CliOptions.h"

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

namespace wendrix::cli {

void addMapOptions(CLI::App& app, CliOptions& options, CLI::Option* address, CLI::Option* pairs);

// --write-redirects' FORMAT:FILE, or nullopt where it is not one.
std::optional<RulesOutput> rulesOutputOf(const std::string& value);

} // namespace wendrix::cli
