#include "wendrix/encoding/Utf8Validator.h"

#include <gtest/gtest.h>
#include <string>

namespace wendrix {
namespace {

struct Utf8Case {
    const char* name;
    std::string bytes;
    bool valid;
};

const Utf8Case utf8Cases[] = {
    {"ascii", "plain <a href=\"http://old.nl/\">", true},
    {"two_bytes", "caf\xC3\xA9", true},
    {"three_bytes", "\xE2\x82\xAC 5", true},
    {"four_bytes", "\xF0\x9D\x84\x9E", true},
    {"last_code_point", "\xF4\x8F\xBF\xBF", true},
    {"past_last_code_point", "\xF4\x90\x80\x80", false},
    {"overlong_two_bytes", "\xC0\xAF", false},
    {"overlong_three_bytes", "\xE0\x80\xAF", false},
    {"overlong_four_bytes", "\xF0\x80\x80\xAF", false},
    {"surrogate", "\xED\xA0\x80", false},
    {"last_before_surrogates", "\xED\x9F\xBF", true},
    {"stray_continuation", "a\x80", false},
    {"latin1_byte", "caf\xE9 au lait", false},
    {"truncated_at_the_end", "caf\xE2\x82", false},
    {"lead_byte_f5", "\xF5\x80\x80\x80", false},
    {"bad_byte_after_long_ascii_run", std::string(37, 'a') + "\xFF" + std::string(20, 'b'), false},
};

// Whole, cut in two at every place, and byte by byte: the verdict is the same.
TEST(utf8_validator, verdict_does_not_depend_on_chunks) {
    for (const Utf8Case& c : utf8Cases) {
        EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << c.name;
        for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
            Utf8Validator validator;
            validator.feed(std::string_view(c.bytes).substr(0, cut));
            validator.feed(std::string_view(c.bytes).substr(cut));
            EXPECT_EQ(validator.finish(), c.valid) << c.name << " cut at " << cut;
        }
        Utf8Validator byteByByte;
        for (char byte : c.bytes)
            byteByByte.feed(std::string_view(&byte, 1));
        EXPECT_EQ(byteByByte.finish(), c.valid) << c.name << " byte by byte";
    }
}

TEST(utf8_validator, an_open_sequence_is_valid_so_far_but_not_finished) {
    Utf8Validator validator;
    validator.feed("caf\xC3");
    EXPECT_TRUE(validator.valid());
    EXPECT_FALSE(validator.finish());
    validator.feed("\xA9");
    EXPECT_TRUE(validator.finish());
    validator.feed("\xE9 "); // a lead byte without its continuation
    EXPECT_FALSE(validator.valid());
    validator.feed("plain");
    EXPECT_FALSE(validator.finish());
}

TEST(utf8_validator, ascii_and_first_character) {
    EXPECT_TRUE(isAscii(""));
    EXPECT_TRUE(isAscii(std::string(40, '~')));
    EXPECT_FALSE(isAscii(std::string(40, '~') + "\xC3\xA9"));
    EXPECT_EQ(firstUtf8Character("a").codePoint, U'a');
    EXPECT_EQ(firstUtf8Character("\xC5\x82x").codePoint, U'\u0142');
    EXPECT_EQ(firstUtf8Character("\xE2\x82\xAC").codePoint, U'\u20AC');
    EXPECT_EQ(firstUtf8Character("\xF0\x9D\x84\x9E").codePoint, U'\U0001D11E');
    EXPECT_EQ(firstUtf8Character("\xF0\x9D\x84\x9E").length, 4u);
}

// The first byte of the first character that is no UTF-8, as a refusal names it.
TEST(utf8_validator, finds_the_first_byte_of_the_first_faulty_character) {
    constexpr std::size_t none = std::string_view::npos;
    const struct {
        const char* bytes;
        std::size_t at;
    } cases[] = {
        {"", none},
        {"caf\xC3\xA9 \xE2\x82\xAC", none},
        {"X\xFFY", 1},           // a byte no character starts with
        {"X\x80Y", 1},           // a continuation byte alone
        {"ab\xC3(", 2},          // a lead byte whose continuation is missing
        {"\xC3\xA9\xE2\x82", 2}, // cut short at the end
        {"\xC0\xAF", 0},         // overlong
        {"a\xED\xA0\x80", 1},    // a surrogate
    };
    for (const auto& c : cases)
        EXPECT_EQ(firstInvalidUtf8(c.bytes), c.at) << c.bytes;
}

} // namespace
} // namespace wendrix
