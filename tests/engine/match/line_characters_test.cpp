#include "wendrix/match/LineCharacters.h"

#include <gtest/gtest.h>
#include <string>

namespace wendrix {
namespace {

// In Shift_JIS "ソ" is 83 5C, so the "\" after it is the only real one.
TEST(line_characters, refuses_a_match_inside_a_character) {
    LineCharacters characters(encodingForLabel("shift_jis"));
    characters.startLine("\x83\x5C\\");
    EXPECT_FALSE(characters.wholeCharacters(1, "\\", true));
    EXPECT_TRUE(characters.wholeCharacters(2, "\\", true));
    characters.startLine("\\\x83\x5C"); // a new line starts again
    EXPECT_TRUE(characters.wholeCharacters(0, "\\", true));
    EXPECT_FALSE(characters.wholeCharacters(2, "\\", true));
    EXPECT_FALSE(characters.wholeCharacters(3, "\\", true)); // past the line's end
}

// In GBK "中文" is D6 D0 CE C4, and D0 CE alone is "形".
TEST(line_characters, refuses_a_match_across_two_characters) {
    LineCharacters characters(encodingForLabel("gbk"));
    characters.startLine("\xD6\xD0\xCE\xC4\xD0\xCE");
    EXPECT_FALSE(characters.wholeCharacters(1, "\xD0\xCE", true));
    EXPECT_TRUE(characters.wholeCharacters(4, "\xD0\xCE", true));
}

// Folding ASCII letters must not fold the second byte of "ヂ" (83 61) into "ア" (83 41).
TEST(line_characters, folds_ascii_characters_only) {
    LineCharacters characters(encodingForLabel("shift_jis"));
    const std::string ja = "\x83\x41"; // "ア"
    characters.startLine("\x83\x61x \x83\x41X");
    EXPECT_FALSE(characters.wholeCharacters(0, ja + "x", false));
    EXPECT_TRUE(characters.wholeCharacters(4, ja + "x", false));
    // A candidate refused part-way leaves later starts inside it open.
    characters.startLine("ab\x83\x61"
                         "b");
    EXPECT_FALSE(characters.wholeCharacters(0, "ab\x83\x41", false));
    EXPECT_TRUE(characters.wholeCharacters(1, "b", false));
}

// Many pairs ask about an occurrence that starts before one already asked about.
TEST(line_characters, answers_offsets_in_any_order) {
    LineCharacters characters(encodingForLabel("gbk"));
    characters.startLine("\xD6\xD0\xCE\xC4\xD0\xCE");
    EXPECT_TRUE(characters.wholeCharacters(4, "\xD0\xCE", true));
    EXPECT_FALSE(characters.wholeCharacters(1, "\xD0\xCE", true));
    EXPECT_TRUE(characters.wholeCharacters(2, "\xCE\xC4", false));
    EXPECT_TRUE(characters.wholeCharacters(0, "\xD6\xD0", true));
}

// What an earlier line knew of its characters says nothing of the next one's, where a
// character spans two of the words its starts are kept in (64 bytes each).
TEST(line_characters, forgets_the_last_line) {
    LineCharacters characters(encodingForLabel("shift_jis"));
    const std::string so = "\x83\x5C";
    const std::string plain(70, 'x'); // named: the line is not copied
    characters.startLine(plain);
    EXPECT_TRUE(characters.wholeCharacters(66, "x", true));
    EXPECT_TRUE(characters.wholeCharacters(64, "x", true));
    const std::string across = std::string(63, 'x') + so + "\\"; // "ソ" on bytes 63 and 64
    characters.startLine(across);
    EXPECT_TRUE(characters.wholeCharacters(65, "\\", true));
    EXPECT_FALSE(characters.wholeCharacters(64, "\\", true));
    const std::string inside = std::string(64, 'x') + so; // now byte 65 is inside "ソ"
    characters.startLine(inside);
    EXPECT_TRUE(characters.wholeCharacters(64, so, true));
    EXPECT_FALSE(characters.wholeCharacters(65, "\\", true));
    EXPECT_TRUE(characters.wholeCharacters(3, "x", true));
}

// The neighbour of a word in a multi-byte page is the character before it, not the byte: the
// "\" that ends "ソ" is part of a word character.
TEST(line_characters, takes_a_multi_byte_neighbour_whole) {
    LineCharacters characters(encodingForLabel("shift_jis"));
    characters.startLine("ab \x83\x5C"
                         "ab \\ab");
    ASSERT_TRUE(characters.wholeCharacters(0, "ab", true));
    EXPECT_TRUE(characters.isolated(0, 2));
    ASSERT_TRUE(characters.wholeCharacters(5, "ab", true));
    EXPECT_FALSE(characters.isolated(5, 2));
    ASSERT_TRUE(characters.wholeCharacters(9, "ab", true));
    EXPECT_TRUE(characters.isolated(9, 2));
}

} // namespace
} // namespace wendrix
