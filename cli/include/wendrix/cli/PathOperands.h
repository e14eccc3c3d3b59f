#pragma once
// The paths a run is given, on the command line or in a NUL-separated list: each a page,
// taken whatever its name, or a directory, whose pages the patterns choose.

#include "wendrix/engine/Run.h"

#include <optional>
#include <string>
#include <vector>

namespace wendrix::cli {

// Started in a directory since removed, no relative path leads anywhere; and what to say then.
bool workingDirectoryGone();
std::string noWorkingDirectory();

// Why path can be no operand (it names nothing, or neither a page nor a directory); empty
// when it can. Quoted for the terminal.
std::string operandRefusal(const std::string& path);

// The names of a NUL-separated list read from file ("-": standard input), each checked; a
// message on standard error and nullopt when it cannot be read, holds an empty name or a
// name that can be no operand.
std::optional<std::vector<std::string>> readFileList(const std::string& file);

// The operands in their order, the pages of one directory together in one target, at the
// place of the first of them.
std::vector<RunTarget> runTargetsOf(const std::vector<std::string>& paths);

} // namespace wendrix::cli
