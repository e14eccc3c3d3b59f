/*
 * Puts brackets round whatever goes through the shown-text style, then looks for those brackets in
 * messages. The fixture installs the style for the life of a test and takes it back afterwards.
 * One test calls message functions directly and searches their results; the other drives a whole
 * pass, and its expected dialogs show which names and lines reached the style.
 */
#include "RewritePassFixture.h"
#include "wendrix/encoding/EncodingMessages.h"
#include "wendrix/encoding/PageEncoding.h"
#include "wendrix/seam/JournalMessages.h"
#include "wendrix/seam/ShownText.h"

#include <gtest/gtest.h>
#include <string>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

// A front end's style that marks what it is handed, so that a message shows each name and
// page text it passed through the style.
std::string marked(std::string_view text) {
    return "[" + std::string(text) + "]";
}

class shown_text : public RewritePassFixture {
protected:
    shown_text() { setShownTextStyle(&marked); }
    // The style is set outside the fixture object, so without this reset tests that run later in
    // the same process would meet the brackets too.
    ~shown_text() override { setShownTextStyle(nullptr); }
};

TEST_F(shown_text, messages_show_names_in_the_front_ends_style) {
    const struct {
        const char* what;
        std::string message;
        // A fragment with the words next to the brackets: it fixes where the name stands and
        // leaves the rest of the wording free.
        std::string shows;
    } cases[] = {
        {"an error about a file", runErrorOf(FileNotFound, "/s/p.htm").message(),
         "File not found: [/s/p.htm]"},
        {"a backup that failed", messages::backupFailed("/s/p.htm"), "The page [/s/p.htm] was"},
        {"an original not kept", messages::journalFailed("/s/p.htm"), "The page [/s/p.htm] was"},
        {"a diff not kept", messages::diffFailed("/s/p.htm"), "of the page [/s/p.htm] could"},
        {"an encoding left alone", notRewrittenMessage("/s/p.htm", *encodingForLabel("utf-16le")),
         "was: [/s/p.htm] is"},
        {"the undo question", messages::undoQuestion(3, 2, "/s"), "2 pages in [/s]. Put"},
        {"the run an undo takes", messages::undoingRun(3, 2, "/s"), "2 pages in [/s]."},
        {"pages changed since the run", messages::changedSinceRun({"/s/a", "/s/b"}),
         ":\n[/s/a]\n[/s/b]"},
    };
    for (const auto& c : cases)
        EXPECT_NE(c.message.find(c.shows), std::string::npos) << c.what << ": " << c.message;
}

TEST_F(shown_text, a_pass_shows_a_page_and_its_line_in_the_style) {
    TempDir elsewhere;
    writeFile(elsewhere / "target.htm", "old\n");
    // The target lies in a second temporary directory, outside the site, so the pass refuses the
    // link; that refusal is the first dialog expected below.
    fs::create_symlink(elsewhere / "target.htm", site / "link.htm");
    writeFile(site / "page.htm", "x old\r\n");
    state.confirmEach = true;
    dialogs.expectMessage(RunError{PathFileAccessError,
                                   "[" + inSite("link.htm") + "]: " + messages::linkLeadsOutside()}
                              .message(),
                          Buttons::Ok, Answer::Ok);
    // The CR of the line's CR LF end stays outside: it is no text of the page.
    dialogs.expectMessage("line:\r[x old]\r\r\r=>[OLD]<=  replace by  =>[new]<=\r"
                          "[page.htm]: occurrence 1 of 1 in this page, 1 of 1 on line 1\r",
                          Buttons::YesNoQuestion, Answer::Yes);
    dialogs.expectMessage(messages::saveQuestion(1, "page.htm"), Buttons::OkCancelQuestion,
                          Answer::Ok);

    runPass();

    // The occurrence is replaced and the CR LF end stays as it was.
    EXPECT_EQ(readFile(site / "page.htm"), "x new\r\n");
}

} // namespace
} // namespace wendrix::testing
