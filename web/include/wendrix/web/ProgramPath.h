#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wendrix::web {

// Where a program would be started from: a name holding a '/' is taken as it is, any
// other is searched in the directories of PATH (QStandardPaths::findExecutable). Empty
// unless an executable regular file is there.
std::optional<std::string> findProgram(std::string_view name);

} // namespace wendrix::web
