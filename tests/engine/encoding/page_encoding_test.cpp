// Pages of every kind the encoding is decided for, each run through the pass with ASCII,
// accented and unwritable texts: the exact bytes it writes, or the page as it was with the
// one message.

#include "RewritePassFixture.h"
#include "wendrix/seam/Messages.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wendrix::testing {
namespace {

using namespace std::string_literals;

// Rewrites one page, a.htm, with dialogs that collect what they are shown in agreeing.shown. That
// list grows over the whole test, so a test with several passes has to clear it between them.
class encoded_page : public RewritePassFixture {
protected:
    // Several pages hold both "Oud" and "oud". Matching the case leaves the first alone, so the
    // expected bytes change in one place only.
    encoded_page() { state.caseSensitive = true; }

    // Runs the pass over site holding page as a.htm; returns its bytes afterwards.
    std::string rewritten(const std::string& page, const std::string& search,
                          const std::string& replace, bool confirmEach = false) {
        writeFile(site / "a.htm", page);
        state.confirmEach = confirmEach;
        state.searchText = search;
        state.replaceText = replace;
        runPass(posixFiles, agreeing);
        return readFile(site / "a.htm");
    }
    std::string pagePath() const { return inSite("a.htm"); }

    AgreeingDialogs agreeing;
};

const char* const cafe = "caf\xC3\xA9";
const char* const the = "th\xC3\xA9";
// The literal is split because a hex escape takes in every hex digit that follows: unsplit, the
// "e" would become part of the escape for the byte A9.
const char* const nee = "n\xC3\xA9"
                        "e";
const char* const lodz = "\xC5\x82\xC3\xB3"
                         "d\xC5\xBA";
const std::string noMeta = "<p>Oud caf\xE9 oud</p>\n";
const std::string withMeta = "<meta charset=windows-1252><p>caf\xE9 oud</p>\n";
// Declared as ISO-8859-1 but treated as windows-1252, where byte 0x80 is the euro sign, so a
// search for that sign's three UTF-8 bytes finds this single byte.
const std::string latin1 =
    "<meta http-equiv=Content-Type content=\"text/html; charset=ISO-8859-1\">caf\xE9 \x80\n";
const std::string utf8 = "<p>caf\xC3\xA9 oud</p>\n";
const std::string utf8Bom = "\xEF\xBB\xBF<p>caf\xC3\xA9 oud</p>\n";
// The declaration says windows-1252 while the bytes are UTF-8, and the declaration decides. A
// search for the accented word becomes caf plus E9 and misses the C3 A9 here; an accented
// replacement is written as E9, next to the C3 A9 that stays.
const std::string contradicting = "<meta charset=windows-1252><p>caf\xC3\xA9 oud</p>\n";
const std::string utf16 = "\xFF\xFE<\0p\0>\0c\0a\0f\0\xE9\0 \0o\0u\0d\0"s;
const std::string noLInWindows1252 = "The page was left as it was: /site/a.htm is in "
                                     "windows-1252, which has no character \"\xC5\x82\" (U+0142).";

// The message names the page where it lies in the test's directory.
std::string inPage(const std::string& message, const std::string& path) {
    std::string text = message;
    // The 11 below is the length of "/site/a.htm"; a message without that path comes back
    // unchanged.
    const std::size_t at = text.find("/site/a.htm");
    return at == std::string::npos ? text : text.replace(at, 11, path);
}

// Search and replacement are given in UTF-8 and the page in its own encoding. When either text has
// a character the page's encoding lacks, the page keeps its bytes and one message says why.
TEST_F(encoded_page, texts_are_written_in_each_pages_encoding) {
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
        agreeing.shown.clear();
        EXPECT_EQ(rewritten(c.page, c.search, c.replace), c.expected) << c.name;
        // An empty message means that no dialog may appear at all. The lists are compared whole,
        // so an extra message fails a row just as a missing one does.
        const std::vector<std::string> expected =
            c.message.empty() ? std::vector<std::string>{}
                              : std::vector<std::string>{inPage(c.message, pagePath())};
        EXPECT_EQ(agreeing.shown, expected) << c.name;
    }
}

TEST_F(encoded_page, the_prompt_shows_a_windows_1252_line_decoded) {
    EXPECT_EQ(rewritten(noMeta, "oud", nee, true), "<p>Oud caf\xE9 n\xE9"
                                                   "e</p>\n");
    // The page's single byte E9 is shown as the UTF-8 pair C3 A9, though the file itself still
    // gets E9. The counts say 1 of 1 because the capitalised "Oud" on the same line is no match.
    const std::string prompt = "line:\r<p>Oud caf\xC3\xA9 oud</p>\r\r=>oud<=  replace by  =>"s +
                               nee +
                               "<=\ra.htm: occurrence 1 of 1 in this page, 1 of 1 on line 1\r";
    EXPECT_EQ(agreeing.shown,
              (std::vector<std::string>{prompt, messages::saveQuestion(1, "a.htm")}));
}

} // namespace
} // namespace wendrix::testing
