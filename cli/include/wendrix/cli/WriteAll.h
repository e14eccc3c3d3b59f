#pragma once

#include <string_view>

namespace wendrix::cli {

// Writes bytes to fd, again after a signal; false when the terminal or pipe refuses them,
// which the callers (a progress line, a question) cannot do anything about but stop.
bool writeAll(int fd, std::string_view bytes);

} // namespace wendrix::cli
