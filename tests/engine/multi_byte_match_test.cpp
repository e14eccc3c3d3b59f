#include "wendrix/match/MultiByteMatcher.h"

#include <gtest/gtest.h>
#include <string>

namespace wendrix {
namespace {

// In Shift_JIS "ソ" is 83 5C, so the "\" after it is the only real one.
TEST(multi_byte_matcher, refuses_a_match_inside_a_character) {
    MultiByteMatcher matcher(*encodingForLabel("shift_jis"));
    matcher.startLine("\x83\x5C\\");
    EXPECT_FALSE(matcher.confirms(1, "\\", true));
    EXPECT_TRUE(matcher.confirms(2, "\\", true));
    matcher.startLine("\\\x83\x5C"); // a new line starts again
    EXPECT_TRUE(matcher.confirms(0, "\\", true));
    EXPECT_FALSE(matcher.confirms(2, "\\", true));
    EXPECT_FALSE(matcher.confirms(3, "\\", true)); // past the line's end
}

// In GBK "中文" is D6 D0 CE C4, and D0 CE alone is "形".
TEST(multi_byte_matcher, refuses_a_match_across_two_characters) {
    MultiByteMatcher matcher(*encodingForLabel("gbk"));
    matcher.startLine("\xD6\xD0\xCE\xC4\xD0\xCE");
    EXPECT_FALSE(matcher.confirms(1, "\xD0\xCE", true));
    EXPECT_TRUE(matcher.confirms(4, "\xD0\xCE", true));
}

// Folding ASCII letters must not fold the second byte of "ヂ" (83 61) into "ア" (83 41).
TEST(multi_byte_matcher, folds_ascii_characters_only) {
    MultiByteMatcher matcher(*encodingForLabel("shift_jis"));
    const std::string ja = "\x83\x41"; // "ア"
    matcher.startLine("\x83\x61x \x83\x41X");
    EXPECT_FALSE(matcher.confirms(0, ja + "x", false));
    EXPECT_TRUE(matcher.confirms(4, ja + "x", false));
    // A candidate refused part-way leaves later starts inside it open.
    matcher.startLine("ab\x83\x61"
                      "b");
    EXPECT_FALSE(matcher.confirms(0, "ab\x83\x41", false));
    EXPECT_TRUE(matcher.confirms(1, "b", false));
}

} // namespace
} // namespace wendrix
