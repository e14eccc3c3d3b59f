// The question before each replacement of a pattern or a pair shows the text that matched and
// what replaces it after expansion, in UTF-8 whatever the page's encoding.

#include "RewritePassFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wendrix::testing {
namespace {

class pattern_prompt : public RewritePassFixture {
protected:
    pattern_prompt() { state.confirmEach = true; }

    // The questions asked while every replacement is accepted, the save question left out.
    std::vector<std::string> promptsFor(const std::string& page) {
        writeFile(site / "a.htm", page);
        runPass(posixFiles, agreeing);
        std::vector<std::string> prompts = agreeing.shown;
        if (!prompts.empty())
            prompts.pop_back();
        return prompts;
    }
    // place: where the occurrence is, as the question's last line tells it.
    static std::string prompt(const std::string& line, const std::string& found,
                              const std::string& replacement, const std::string& place) {
        return "line:\r" + line + "\r\r=>" + found + "<=  replace by  =>" + replacement +
               "<=\ra.htm: occurrence " + place + "\r";
    }

    AgreeingDialogs agreeing;
};

TEST_F(pattern_prompt, shows_each_match_and_its_expansion) {
    state.regex = true;
    state.searchText = "old/([a-z]+)\\.htm";
    state.replaceText = "new/$1.html";
    // The line as read, its CR included; the match never takes the CR.
    const std::string line = "<a href=\"old/a.htm\"> <a href=\"OLD/b.htm\">\r";
    EXPECT_EQ(
        promptsFor(line + "\n"),
        (std::vector<std::string>{
            prompt(line, "old/a.htm", "new/a.html", "1 of 2 in this page, 1 of 2 on line 1"),
            prompt(line, "OLD/b.htm", "new/b.html", "2 of 2 in this page, 2 of 2 on line 1")}));
    EXPECT_EQ(readFile(site / "a.htm"), "<a href=\"new/a.html\"> <a href=\"new/b.html\">\r\n");
}

TEST_F(pattern_prompt, shows_a_legacy_page_in_utf8) {
    state.regex = true;
    state.searchText = "caf(.)";
    state.replaceText = "[$1]";
    const std::string meta = "<meta charset=windows-1252>";
    EXPECT_EQ(promptsFor(meta + "\ncaf\xE9!\n"),
              (std::vector<std::string>{prompt("caf\xC3\xA9!", "caf\xC3\xA9", "[\xC3\xA9]",
                                               "1 of 1 in this page, 1 of 1 on line 2")}));
    EXPECT_EQ(readFile(site / "a.htm"), meta + "\n[\xE9]!\n");
}

TEST_F(pattern_prompt, shows_the_pair_that_matched_as_typed) {
    state.searchText.clear();
    state.pairs = PairsText{"map.tsv", "one\t1\ntwo\t2\n"};
    EXPECT_EQ(promptsFor("two One\n"),
              (std::vector<std::string>{
                  prompt("two One", "two", "2", "1 of 2 in this page, 1 of 2 on line 1"),
                  prompt("two One", "one", "1", "2 of 2 in this page, 2 of 2 on line 1")}));
}

} // namespace
} // namespace wendrix::testing
