// Pages in legacy encodings are tokenized as their bytes are, but in a multi-byte one the
// second byte of a character may be "\" or another ASCII byte of a script's or a style
// sheet's syntax, and is then none.
#include "PlaceTexts.h"

#include "wendrix/encoding/PageEncoding.h"

namespace wendrix::testing {
namespace {

LinkScanOptions inEncoding(const char* label) {
    LinkScanOptions options = withScripts();
    options.encoding = encodingForLabel(label);
    return options;
}

// "ソ" in Shift_JIS is 83 5C: the quote after it closes the string.
const std::string so = "\x83\x5C";

TEST(legacy_page_places, end_a_string_after_a_character_holding_a_backslash) {
    const std::string page = "<script>a = \"" + so + "\"; b = \"x.htm\";</script>";
    EXPECT_EQ(placeTexts(page, inEncoding("shift_jis")), (std::vector<std::string>{so, "x.htm"}));
    // Read as UTF-8, 5C escapes the quote, and the string runs on to the next one.
    EXPECT_EQ(placeTexts(page, withScripts()), std::vector<std::string>{so + "\"; b = "});
}

TEST(legacy_page_places, are_read_by_each_encodings_characters) {
    const struct {
        const char* label;
        std::string page;
        std::vector<std::string> places;
    } rows[] = {
        {"windows-1252", "<a href=\"caf\xE9.htm\" title=\"\x93q\x94\">", {"caf\xE9.htm"}},
        {"shift_jis", "<div style='b:url(" + so + ") url(\"" + so + "\") url(c)'>", {so, so, "c"}},
        {"shift_jis",
         "<script>a = '" + so + "'; /* " + so + "*/ b = /" + so + "/; c = 'd'</script>",
         {so, "d"}},
        {"shift_jis", "<a onclick='f(\"" + so + "\")' href=\"x" + so + "\">", {so, "x" + so}},
        {"big5", "<script>a = \"\xA5\x5C\"; b = 'c'</script>", {"\xA5\x5C", "c"}},
        {"gbk", "<script>a = \"\x81\x5C\"; b = 'c'</script>", {"\x81\x5C", "c"}},
        {"gb18030",
         "<script>a = \"\x81\x30\x81\x30\x81\x5C\"; b = 'c'</script>",
         {"\x81\x30\x81\x30\x81\x5C", "c"}},
        {"euc-kr", "<script>a = \"\xB0\x61\"; b = 'c'</script>", {"\xB0\x61", "c"}},
        // Where the decoder takes no ASCII second byte, "\" after a first byte is a backslash.
        {"euc-kr", "<script>a = \"\xB0\\\"\"; b = 'c'</script>", {"\xB0\\\"", "c"}},
        {"euc-jp", "<script>a = \"\xA5\\\"\"; b = 'c'</script>", {"\xA5\\\"", "c"}},
        {"shift_jis", "<script>a = \"" + so + "\\\"\"; b = 'c'</script>", {so + "\\\"", "c"}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(placeTexts(row.page, inEncoding(row.label)), row.places)
            << row.label << ": " << row.page;
}

} // namespace
} // namespace wendrix::testing
