/*
 * Checks how a typed depth becomes a 16-bit number: blank input gives 1, outer blanks and leading
 * zeros are ignored, and one sign may stand directly before the digits.
 */
#include "wendrix/seam/DepthAnswer.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace wendrix {
namespace {

TEST(depth_answer, takes_whole_numbers_of_sixteen_bits_only) {
    const struct {
        const char* typed;
        // Empty for input that must be refused; 32768 is not clamped to 32767, and "2x" is not
        // read as 2.
        std::optional<std::int16_t> depth;
    } cases[] = {
        {"", 1},
        {"   ", 1},
        {"1", 1},
        {" 3 ", 3},
        {"\t+4", 4},
        {"-1", -1},
        {"0", 0},
        {"32767", 32767},
        {"-32768", -32768},
        {"0007", 7},
        {"32768", std::nullopt},
        {"-32769", std::nullopt},
        {"99999", std::nullopt},
        {"1.5", std::nullopt},
        {"drie", std::nullopt},
        {"2x", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"- 1", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseDepthAnswer(c.typed), c.depth) << '"' << c.typed << '"';
}

} // namespace
} // namespace wendrix
