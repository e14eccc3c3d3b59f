/*
 * Checks how a page's encoding is decided from its first bytes, given as strings rather than
 * files. A table of heads goes through declaredEncoding, and each row compares the encoding, the
 * rule that decided it and the length of the byte order mark. The rows fix the order of
 * precedence: byte order mark, then meta, then XML declaration. Where nothing is declared the
 * result is empty, and the last test covers undeclaredEncoding, which chooses a fallback by
 * whether the bytes are valid UTF-8.
 */
#include "wendrix/encoding/EncodingSniffing.h"

#include <gtest/gtest.h>
#include <string>

namespace wendrix {
namespace {

using namespace std::string_literals;

// The last two fields default to a meta declaration without a byte order mark, so only the rows
// decided by a mark or an XML declaration fill them in.
struct SniffCase {
    const char* name;
    // Tests are named by the case, not by a dump of its bytes.
    friend void PrintTo(const SniffCase& c, std::ostream* out) { *out << c.name; }
    std::string head;
    const char* encoding; // nullptr: nothing declared
    EncodingRule rule = EncodingRule::MetaDeclaration;
    std::size_t bomLength = 0;
};

class declared_encoding : public ::testing::TestWithParam<SniffCase> {};

TEST_P(declared_encoding, follows_the_browsers_order) {
    const SniffCase& c = GetParam();
    const auto sniffed = declaredEncoding(c.head);
    if (!c.encoding) {
        // The name is read only when the check fails, which is when sniffed holds a value: gtest
        // does not evaluate the streamed text of a check that passes.
        EXPECT_FALSE(sniffed) << sniffed->encoding.name;
        return;
    }
    // Ends the test on an empty result, since the checks below dereference sniffed.
    ASSERT_TRUE(sniffed);
    EXPECT_EQ(sniffed->encoding.name, c.encoding);
    EXPECT_EQ(sniffed->rule, c.rule);
    EXPECT_EQ(sniffed->bomLength, c.bomLength);
}

// The rows at the 1024-byte limit build on these 1000 blanks. The quoted meta tag is 23 bytes
// long: straight after them it ends at 1023 and counts; after ten more it would end at 1033 and is
// cut. With thirty more the tag starts at 1030, past the limit.
const std::string padding(1000, ' ');
constexpr auto bom = EncodingRule::ByteOrderMark;
constexpr auto xml = EncodingRule::XmlDeclaration;

// The UTF-16 heads need the s suffix, because a plain literal turned into a std::string ends at
// its first zero byte. The lambda names each test after its row, so row names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    cases, declared_encoding,
    ::testing::Values(
        SniffCase{"meta_charset_quoted", "<html><head><meta charset=\"windows-1252\">",
                  "windows-1252"},
        SniffCase{"meta_charset_unquoted", "<meta charset=iso-8859-1>caf\xE9", "windows-1252"},
        SniffCase{"meta_upper_case_self_closed", "<META CHARSET='Latin2'/>", "ISO-8859-2"},
        SniffCase{"http_equiv_content",
                  "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-2\">",
                  "ISO-8859-2"},
        SniffCase{"content_charset_quoted_inside",
                  "<meta content='text/html;charset=\"koi8-r\"' http-equiv=content-type>",
                  "KOI8-R"},
        SniffCase{"content_without_http_equiv", "<meta content=\"text/html; charset=koi8-r\">",
                  nullptr},
        SniffCase{"charset_in_a_comment", "<!-- <meta charset=koi8-r> --><p>", nullptr},
        SniffCase{"meta_after_a_comment", "<!--> <meta charset=koi8-r>", "KOI8-R"},
        SniffCase{"meta_in_another_tags_attribute",
                  "<img alt=\"<meta charset=koi8-r>\"><meta charset=big5>", "Big5"},
        SniffCase{"unknown_label_then_a_known_one", "<meta charset=bogus><meta charset=koi8-r>",
                  "KOI8-R"},
        SniffCase{"first_of_a_repeated_attribute", "<meta charset=koi8-r charset=big5>", "KOI8-R"},
        SniffCase{"meta_utf16_means_utf8", "<meta charset=utf-16le>", "UTF-8"},
        SniffCase{"meta_x_user_defined", "<meta charset=x-user-defined>", "windows-1252"},
        SniffCase{"meta_past_1024_bytes", padding + std::string(30, ' ') + "<meta charset=koi8-r>",
                  nullptr},
        SniffCase{"meta_ending_within_1024_bytes", padding + "<meta charset=\"koi8-r\">", "KOI8-R"},
        SniffCase{"meta_cut_at_1024_bytes",
                  padding + std::string(10, ' ') + "<meta charset=\"koi8-r\">", nullptr},
        SniffCase{"meta_contradicts_the_bytes", "<meta charset=windows-1252>caf\xC3\xA9",
                  "windows-1252"},
        SniffCase{"meta_utf8_over_latin_bytes", "<meta charset=utf-8>caf\xE9", "UTF-8"},
        SniffCase{"bom_beats_meta", "\xEF\xBB\xBF<meta charset=windows-1252>", "UTF-8", bom, 3},
        SniffCase{"utf16le_bom", "\xFF\xFE<\0p\0>\0"s, "UTF-16LE", bom, 2},
        SniffCase{"utf16be_bom", "\xFE\xFF\0<"s, "UTF-16BE", bom, 2},
        SniffCase{"xml_declaration", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<html>",
                  "windows-1252", xml},
        SniffCase{"meta_beats_xml_declaration",
                  "<?xml version='1.0' encoding='iso-8859-2'?><meta charset=koi8-r>", "KOI8-R"},
        SniffCase{"xml_utf16_means_utf8", "<?xml version='1.0' encoding='UTF-16'?>", "UTF-8", xml},
        SniffCase{"utf16le_xml_without_bom", "<\0?\0x\0m\0l\0"s, "UTF-16LE", xml},
        SniffCase{"nothing_declared", "<html><body>caf\xE9", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(undeclared_encoding, is_utf8_only_for_valid_utf8) {
    EXPECT_EQ(undeclaredEncoding(true).encoding.name, "UTF-8");
    EXPECT_EQ(undeclaredEncoding(true).rule, EncodingRule::ValidUtf8);
    EXPECT_EQ(undeclaredEncoding(false).encoding.name, "windows-1252");
    EXPECT_EQ(undeclaredEncoding(false).rule, EncodingRule::NotUtf8);
}

} // namespace
} // namespace wendrix
