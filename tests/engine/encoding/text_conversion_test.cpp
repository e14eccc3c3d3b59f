/*
 * Checks the conversions between the UTF-8 of the user's texts and the bytes of a page. Towards
 * the page, textInEncoding is strict: it gives the exact bytes, or none and the first character
 * that cannot be written. Towards the screen, displayText is lenient: it puts U+FFFD where bytes
 * cannot be decoded, so that its result is valid UTF-8 for any piece of a page. The last test
 * checks the messages that tell the user why a page was left alone.
 */
#include "wendrix/encoding/EncodingMessages.h"
#include "wendrix/encoding/TextConversion.h"
#include "wendrix/encoding/Utf8Validator.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <system_error>

namespace wendrix {
namespace {

using namespace std::string_literals;

// The label must be one that encodingForLabel knows, because the optional it returns is
// dereferenced unchecked.
PageEncoding labelled(std::string_view label) {
    return *encodingForLabel(label);
}

// A text with a missing character yields no bytes at all, not the part before it: "a", e-acute and
// U+0142 in windows-1252 give an empty string, though the first two could be written.
TEST(text_in_encoding, writes_each_character_or_names_the_missing_one) {
    const struct {
        const char* text;
        const char* label;
        std::string bytes;
        char32_t missing; // 0: nothing missing
    } cases[] = {
        {"http://old.nl/", "windows-1252", "http://old.nl/", 0},
        {"n\xC3\xA9"
         "e",
         "windows-1252",
         "n\xE9"
         "e",
         0},
        {"\xE2\x82\xAC", "windows-1252", "\x80", 0},
        {"\xE2\x82\xAC", "iso-8859-1", "\x80", 0}, // latin1 is windows-1252
        // The C1 controls that browsers read five bytes of windows-1252 as, glibc as none.
        {"\xC2\x81\xC2\x8D\xC3\xA9\xC2\x8F\xC2\x90\xC2\x9D", "windows-1252",
         "\x81\x8D\xE9\x8F\x90\x9D", 0},
        {"\xC2\x9D", "windows-1250", "", U'\u009D'}, // the controls of windows-1252 alone
        {"a\xC3\xA9\xC5\x82", "windows-1252", "", U'\u0142'},
        {"\xF0\x9D\x84\x9E", "windows-1252", "", U'\U0001D11E'},
        {"\xC5\x82", "iso-8859-2", "\xB3", 0},
        {"n\xC3\xA9"
         "e",
         "utf-8",
         "n\xC3\xA9"
         "e",
         0},
        {"\xE3\x82\xBD", "shift_jis", "\x83\x5C", 0}, // a katakana whose second byte is "\"
        {"\xE2\x82\xAC", "utf-16le", "\xAC\x20", 0},
        {"caf\xE9", "windows-1252", "caf\xE9", 0}, // not UTF-8: taken as the bytes typed
    };
    for (const auto& c : cases) {
        const TextInPage converted = textInEncoding(c.text, labelled(c.label));
        EXPECT_EQ(converted.bytes, c.bytes) << c.text << " in " << c.label;
        if (c.missing) {
            ASSERT_TRUE(converted.missing) << c.text << " in " << c.label;
            EXPECT_EQ(converted.missing->codePoint, c.missing);
            // The missing character is reported twice, as a code point and as UTF-8 text. This and
            // the next check make sure that the text is that one character and nothing after it.
            EXPECT_EQ(firstUtf8Character(converted.missing->text).codePoint, c.missing);
            EXPECT_EQ(converted.missing->text.size(),
                      firstUtf8Character(converted.missing->text).length);
        } else {
            EXPECT_FALSE(converted.missing) << c.text << " in " << c.label;
        }
    }
}

// An encoding whose converter glibc does not have shows whether a converter is used at all.
TEST(text_in_encoding, ascii_needs_no_converter) {
    // The ASCII text comes back unchanged although the converter's name cannot be opened; the
    // accented one needs the converter and throws.
    const PageEncoding noConverter{"test", "NO-SUCH-CONVERTER", ByteForm::SingleByte};
    EXPECT_EQ(textInEncoding("http://old.nl/", noConverter).bytes, "http://old.nl/");
    EXPECT_THROW(textInEncoding("n\xC3\xA9"
                                "e",
                                noConverter),
                 std::system_error);
    // Even an ASCII text is refused here: this encoding is not ASCII compatible, so the text's own
    // bytes cannot stand for it in a page.
    EXPECT_THROW(textInEncoding("old", labelled("iso-2022-kr")), std::invalid_argument);
}

// Bytes that form a character are decoded and the rest are marked. In UTF-16LE the three bytes 41
// 00 42 give "A" and then one mark for the half unit left over.
TEST(display_text, decodes_what_it_can_and_marks_the_rest) {
    const std::string fffd = "\xEF\xBF\xBD";
    const struct {
        std::string bytes;
        const char* label;
        std::string shown;
    } cases[] = {
        {"caf\xE9 \x80 5\r", "windows-1252", "caf\xC3\xA9 \xE2\x82\xAC 5\r"},
        {"a\x81\x8D\x8F\x90\x9Dz", "windows-1252", "a\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9Dz"},
        {"a\xAAz", "windows-1253", "a" + fffd + "z"},
        {"caf\xC3\xA9", "utf-8", "caf\xC3\xA9"},
        {"caf\xC3", "utf-8", "caf" + fffd}, // cut inside a character
        {"a\xFFz", "utf-8", "a" + fffd + "z"},
        {"\x83\x5C\\", "shift_jis", "\xE3\x82\xBD\\"},
        {"\x83", "shift_jis", fffd},
        {"A\0\xAC\x20"s, "utf-16le", "A\xE2\x82\xAC"},
        {"A\0B"s, "utf-16le", "A" + fffd},
        {"old \xE9", "iso-2022-kr", "old " + fffd}, // no converter: ASCII still shows
    };
    for (const auto& c : cases)
        EXPECT_EQ(displayText(c.bytes, labelled(c.label)), c.shown) << c.bytes << " in " << c.label;
}

// The prompt may show any part of a long line.
TEST(display_text, any_cut_gives_utf8) {
    // The line mixes two-byte Shift_JIS characters with a lone E9, so some cuts fall inside a
    // character: a piece from offset 4 starts at 5C, the second byte of a pair. The line has 19
    // bytes, which makes 209 pieces for each label, the empty ones included.
    const std::string line = "<p>\x83\x5C\x83\x41 caf\xE9 \x88\x9F</p>";
    for (const char* label : {"shift_jis", "windows-1252", "utf-8", "utf-16be", "big5", "gb18030"})
        for (std::size_t from = 0; from < line.size(); ++from)
            for (std::size_t to = from; to <= line.size(); ++to)
                EXPECT_TRUE(isValidUtf8(displayText(line.substr(from, to - from), labelled(label))))
                    << label << " " << from << ".." << to;
}

// The messages show the encoding's own name instead of the label, so latin1 appears as
// windows-1252. The code point is padded to four hex digits, as in U+0142, and takes five when it
// needs them, as in U+1D11E.
TEST(encoding_messages, name_page_encoding_and_character) {
    EXPECT_EQ(missingCharacterMessage("/site/a.htm", labelled("latin1"), {"\xC5\x82", U'\u0142'}),
              "The page was left as it was: /site/a.htm is in windows-1252, which has no "
              "character \"\xC5\x82\" (U+0142).");
    EXPECT_EQ(
        missingCharacterMessage("/a.htm", labelled("koi8-r"), {"\xF0\x9D\x84\x9E", U'\U0001D11E'}),
        "The page was left as it was: /a.htm is in KOI8-R, which has no character "
        "\"\xF0\x9D\x84\x9E\" (U+1D11E).");
    EXPECT_EQ(notRewrittenMessage("/site/a.htm", labelled("utf-16")),
              "The page was left as it was: /site/a.htm is in UTF-16LE, which Wendrix does not "
              "rewrite.");
}

} // namespace
} // namespace wendrix
