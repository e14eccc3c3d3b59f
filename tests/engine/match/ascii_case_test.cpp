#include "wendrix/match/AsciiCase.h"

#include <gtest/gtest.h>
#include <string>

namespace wendrix {
namespace {

// Every byte value at every place of an eight-byte word and in the tail after the words.
TEST(ascii_case, upper_cases_ascii_letters_only_at_every_offset) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    for (std::size_t offset = 0; offset < 9; ++offset) {
        const std::string text = std::string(offset, '.') + all;
        const std::string upper = upperAscii(text);
        ASSERT_EQ(upper.size(), text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            const bool lowerLetter = byte >= 'a' && byte <= 'z';
            EXPECT_EQ(static_cast<unsigned char>(upper[i]), lowerLetter ? byte - 32 : byte)
                << "byte " << int(byte) << " at offset " << offset;
        }
    }
}

} // namespace
} // namespace wendrix
