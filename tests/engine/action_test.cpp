/*
 * Runs RunAction through an EngineWindow built on the fixture's controls, over one page in site.
 * Each test queues the one dialog it expects before the run, then reads the page back.
 */
#include "RewritePassFixture.h"
#include "engine/Action.h"

#include <gtest/gtest.h>

namespace wendrix::testing {
namespace {

using action = RewritePassFixture;

TEST_F(action, refuses_an_empty_search_text) {
    state.searchText.clear();
    // With the report on, a pass that ran would end in its report; the refusal is the only message
    // queued.
    state.reportWhenDone = true;
    writeFile(site / "page.htm", "old\r\n");
    dir1.open(site.str());
    EngineWindow window{file1, dir1, dialogs, pointers, text2};
    dialogs.expectMessage(emptySearchMessage, Buttons::Ok, Answer::Ok);

    RunAction(state, window, posixFiles);

    EXPECT_EQ(readFile(site / "page.htm"), "old\r\n");
    EXPECT_TRUE(file1.selected.empty());
    EXPECT_TRUE(namesIn(temp.path()).empty());
}

TEST_F(action, runs_one_pass_over_the_directory) {
    state.reportWhenDone = true;
    writeFile(site / "page.htm", "old\r\n");
    dir1.open(site.str());
    EngineWindow window{file1, dir1, dialogs, pointers, text2};
    dialogs.expectMessage(passReport(1), Buttons::Ok, Answer::Ok);

    RunAction(state, window, posixFiles);

    EXPECT_EQ(readFile(site / "page.htm"), "new\r\n");
}

} // namespace
} // namespace wendrix::testing
