#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace wendrix {

// Reads the answer to the depth prompt: an emptied (or blank) answer means one level;
// otherwise a whole number from -32768 to 32767, blanks around it and a leading sign
// allowed. Anything else (text, a fraction, a number out of range) gives no value.
std::optional<std::int16_t> parseDepthAnswer(std::string_view answer);

} // namespace wendrix
