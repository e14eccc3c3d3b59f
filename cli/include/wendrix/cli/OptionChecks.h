#pragma once
// The checks of the options' values, each naming what is wrong in the user's language.

#include "wendrix/cli/CliOptions.h"
#include "wendrix/cli/ShellCompletions.h"

#include <CLI/CLI.hpp>
#include <map>
#include <optional>
#include <string>

namespace wendrix::cli {

extern const CLI::Validator depthCheck;
extern const CLI::Validator mapFormatCheck;
extern const CLI::Validator encodingCheck;
extern const CLI::Validator runCheck;
extern const CLI::Validator operandCheck;
extern const CLI::Validator countCheck;
extern const CLI::Validator excludeCheck;
extern const CLI::Validator jobsCheck;
extern const CLI::Validator searchCheck;
extern const CLI::Validator colourCheck;

// The run a text names: a whole number from 1 up.
std::optional<int> runNumberOf(const std::string& text);

// The values of --color, words of the command line, the same in every language.
extern const std::map<std::string, ColorWhen> colours;

// The words the completions offer for a value.
ValueWords valueWords();

} // namespace wendrix::cli
