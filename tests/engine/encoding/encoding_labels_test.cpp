#include "wendrix/encoding/Iconv.h"
#include "wendrix/encoding/PageEncoding.h"

#include <gtest/gtest.h>
#include <string>

namespace wendrix {
namespace {

TEST(encoding_labels, map_as_browsers_map_them) {
    const struct {
        std::string label;
        const char* name; // nullptr: not a label
    } cases[] = {
        {"latin1", "windows-1252"},
        {"us-ascii", "windows-1252"},
        {"ISO-8859-1", "windows-1252"},
        {" \t\r\n\fiso_8859-1:1987 ", "windows-1252"},
        {"utf8", "UTF-8"},
        {"unicode-1-1-utf-8", "UTF-8"},
        {"x-sjis", "Shift_JIS"},
        {"CsEucPkdFmtJapanese", "EUC-JP"}, // the longest label
        {"gb2312", "GBK"},
        {"ks_c_5601-1987", "EUC-KR"},
        {"iso-8859-8-i", "ISO-8859-8-I"},
        {"utf-16", "UTF-16LE"},
        {"iso-2022-kr", "ISO-2022-KR"},
        {"x-user-defined", "x-user-defined"},
        {"latin-1", nullptr},
        {"utf-7", nullptr},
        {"", nullptr},
        {"\vutf-8", nullptr}, // a vertical tab is not ASCII whitespace
        {std::string("utf-8\0", 6), nullptr},
        {"windows-1252-and-a-long-tail-past-any-label", nullptr},
    };
    for (const auto& c : cases) {
        const auto encoding = encodingForLabel(c.label);
        if (c.name) {
            ASSERT_TRUE(encoding) << c.label;
            EXPECT_EQ(encoding->name, c.name) << c.label;
        } else {
            EXPECT_FALSE(encoding) << c.label << " -> " << encoding->name;
        }
    }
}

TEST(encoding_labels, tell_what_wendrix_can_rewrite) {
    EXPECT_TRUE(encodingForLabel("latin1")->rewritable());
    EXPECT_TRUE(encodingForLabel("shift_jis")->multiByte());
    EXPECT_TRUE(encodingForLabel("shift_jis")->rewritable());
    EXPECT_TRUE(encodingForLabel("utf-16be")->utf16());
    for (const char* refused : {"utf-16le", "iso-2022-jp", "hz-gb-2312", "x-user-defined"}) {
        EXPECT_FALSE(encodingForLabel(refused)->rewritable()) << refused;
        EXPECT_FALSE(encodingForLabel(refused)->asciiCompatible()) << refused;
    }
}

// Each name is a label of its own encoding, and glibc has each converter both ways.
TEST(encoding_labels, every_encoding_is_named_and_converted) {
    for (const PageEncoding& encoding : knownEncodings()) {
        EXPECT_EQ(encodingForLabel(encoding.name), encoding) << encoding.name;
        if (encoding.iconvName.empty()) {
            EXPECT_EQ(encoding.form, ByteForm::Unsupported) << encoding.name;
            continue;
        }
        EXPECT_TRUE(Iconv("UTF-8", encoding.iconvName).opened()) << encoding.iconvName;
        EXPECT_TRUE(Iconv(encoding.iconvName, "UTF-8").opened()) << encoding.iconvName;
    }
}

// ASCII texts are matched without conversion, which holds only if the converter reads every
// ASCII byte as itself (glibc's SJIS, for one, reads 0x5C as a yen sign).
TEST(encoding_labels, ascii_compatible_converters_read_ascii_as_ascii) {
    std::string ascii;
    for (int byte = 0; byte < 0x80; ++byte)
        ascii += static_cast<char>(byte);
    for (const PageEncoding& encoding : knownEncodings()) {
        if (!encoding.asciiCompatible())
            continue;
        Iconv decoder("UTF-8", encoding.iconvName);
        std::string_view input = ascii;
        std::string decoded;
        EXPECT_EQ(decoder.convert(input, decoded), 0) << encoding.name;
        decoder.finish(decoded); // windows-1258 holds a letter back for a combining accent
        EXPECT_EQ(decoded, ascii) << encoding.name;
    }
}

} // namespace
} // namespace wendrix
