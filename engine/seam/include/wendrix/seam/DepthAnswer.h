#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace wendrix {

// What the depth prompt reads: sixteen bits' worth of levels.
using DepthAnswer = std::int16_t;

// Reads the answer to the depth prompt: an emptied (or blank) answer means one level;
// otherwise a whole number from -32768 to 32767, blanks around it and a leading sign
// allowed. Anything else (text, a fraction, a number out of range) gives no value.
std::optional<DepthAnswer> parseDepthAnswer(std::string_view answer);

} // namespace wendrix
