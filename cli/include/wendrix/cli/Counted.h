#pragma once

#include <cstdint>
#include <string>

namespace wendrix::cli {

// "1 page", "2 pages".
inline std::string counted(std::int64_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace wendrix::cli
