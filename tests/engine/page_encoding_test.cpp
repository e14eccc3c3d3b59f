// The pages of every kind the module decides for, each with ASCII, accented and unwritable
// texts: the bytes a byte-for-byte replacement of the converted texts gives, or the page as
// it was with the message.

#include "engine/EncodingMessages.h"
#include "engine/EncodingSniffing.h"
#include "engine/TextConversion.h"
#include "engine/Utf8Validator.h"

#include <gtest/gtest.h>
#include <string>

namespace wendrix {
namespace {

using namespace std::string_literals;

constexpr const char* path = "/site/a.htm";

// An empty message means that the page went through the replacement, whether or not the search
// text was in it. With a message, page is the input untouched.
struct Outcome {
    std::string page;
    std::string message;
};

std::string replacedAll(std::string page, const std::string& search, const std::string& by) {
    // The search goes on behind the inserted text, so a replacement that holds the search text is
    // not replaced again: a to aa turns aa into aaaa and ends. The search text must not be empty,
    // or the loop would not end.
    for (std::size_t at = page.find(search); at != std::string::npos;
         at = page.find(search, at + by.size()))
        page.replace(at, search.size(), by);
    return page;
}

Outcome rewritten(const std::string& page, const char* search, const char* replace) {
    // A declaration in the page wins; only without one does its validity as UTF-8 decide.
    const SniffedEncoding sniffed =
        declaredEncoding(page).value_or(undeclaredEncoding(isValidUtf8(page)));
    if (!sniffed.encoding.rewritable())
        return {page, notRewrittenMessage(path, sniffed.encoding)};
    const TextInPage from = textInEncoding(search, sniffed.encoding);
    const TextInPage to = textInEncoding(replace, sniffed.encoding);
    // Both texts must be writable, even if the search text does not occur in the page. The search
    // text is looked at first, so its character is named when both lack one.
    for (const TextInPage* text : {&from, &to})
        if (text->missing)
            return {page, missingCharacterMessage(path, sniffed.encoding, *text->missing)};
    return {replacedAll(page, from.bytes, to.bytes), ""};
}

const char* const cafe = "caf\xC3\xA9";
const char* const the = "th\xC3\xA9";
// The literal is split because a hex escape takes in all the hex digits that follow: unsplit, the
// e would belong to the escape.
const char* const nee = "n\xC3\xA9"
                        "e";
const char* const lodz = "\xC5\x82\xC3\xB3"
                         "d\xC5\xBA";
// E9 before a space is not valid UTF-8, so without a declaration this page is taken as
// windows-1252. The capital Oud must survive, as bytes are compared.
const std::string noMeta = "<p>Oud caf\xE9 oud</p>\n";
const std::string withMeta = "<meta charset=windows-1252><p>caf\xE9 oud</p>\n";
// Byte 80 is the euro sign in windows-1252 but not in ISO-8859-1; the euro case below expects it
// to be found, so the label is read as windows-1252.
const std::string latin1 =
    "<meta http-equiv=Content-Type content=\"text/html; charset=ISO-8859-1\">caf\xE9 \x80\n";
const std::string utf8 = "<p>caf\xC3\xA9 oud</p>\n";
const std::string utf8Bom = "\xEF\xBB\xBF<p>caf\xC3\xA9 oud</p>\n";
// The bytes are UTF-8, but the declaration turns the searched accent into E9, which does not occur
// here.
const std::string contradicting = "<meta charset=windows-1252><p>caf\xC3\xA9 oud</p>\n";
// The s suffix keeps the null bytes; a plain C string would end at the first one, after the
// bracket.
const std::string utf16 = "\xFF\xFE<\0p\0>\0c\0a\0f\0\xE9\0 \0o\0u\0d\0"s;
// The second replacement text holds two characters that windows-1252 lacks, U+0142 and U+017A; the
// message names the first.
const std::string noLInWindows1252 = "The page was left as it was: /site/a.htm is in "
                                     "windows-1252, which has no character \"\xC5\x82\" (U+0142).";

TEST(page_encoding, texts_are_written_in_each_pages_encoding) {
    const struct {
        const char* name;
        const std::string& page;
        const char* search;
        const char* replace;
        std::string expected;
        std::string message;
    } cases[] = {
        {"no_meta_ascii", noMeta, "oud", "new", "<p>Oud caf\xE9 new</p>\n", ""},
        {"no_meta_accented_search", noMeta, cafe, the, "<p>Oud th\xE9 oud</p>\n", ""},
        {"no_meta_unwritable", noMeta, "oud", lodz, noMeta, noLInWindows1252},
        {"meta_accented_replacement", withMeta, "oud", nee,
         "<meta charset=windows-1252><p>caf\xE9 n\xE9"
         "e</p>\n",
         ""},
        {"meta_unwritable_search", withMeta, lodz, "x", withMeta, noLInWindows1252},
        {"latin1_declared_euro", latin1, "\xE2\x82\xAC", "EUR",
         "<meta http-equiv=Content-Type content=\"text/html; charset=ISO-8859-1\">caf\xE9 EUR\n",
         ""},
        {"utf8_accented", utf8, cafe, the, "<p>th\xC3\xA9 oud</p>\n", ""},
        {"utf8_any_character", utf8, "oud", lodz, "<p>caf\xC3\xA9 "s + lodz + "</p>\n", ""},
        {"utf8_bom_kept", utf8Bom, "oud", nee,
         "\xEF\xBB\xBF<p>caf\xC3\xA9 n\xC3\xA9"
         "e</p>\n",
         ""},
        {"declaration_wins_no_match", contradicting, cafe, the, contradicting, ""},
        {"declaration_wins_replacement", contradicting, "oud", nee,
         "<meta charset=windows-1252><p>caf\xC3\xA9 n\xE9"
         "e</p>\n",
         ""},
        {"utf16_left_alone", utf16, "oud", "new", utf16,
         "The page was left as it was: /site/a.htm is in UTF-16LE, which Wendrix does not "
         "rewrite."},
    };
    for (const auto& c : cases) {
        const Outcome outcome = rewritten(c.page, c.search, c.replace);
        EXPECT_EQ(outcome.page, c.expected) << c.name;
        EXPECT_EQ(outcome.message, c.message) << c.name;
    }
}

} // namespace
} // namespace wendrix
