/*
 * Runs the action on a single directory: an empty search text is refused before any work, and a
 * filled one gives one pass with its report.
 */
#include "RewritePassFixture.h"

#include <gtest/gtest.h>

namespace wendrix::testing {
namespace {

using action = RewritePassFixture;

TEST_F(action, refuses_an_empty_search_text) {
    state.searchText.clear();
    state.reportWhenDone = true;
    writeFile(site / "page.htm", "old\r\n");
    dialogs.expectMessage(messages::emptySearchMessage(), Buttons::Ok, Answer::Ok);

    runAction(site.path());

    EXPECT_EQ(readFile(site / "page.htm"), "old\r\n");
    // No events and no files in temp: the action ended before a walk began, not after a pass
    // without matches.
    EXPECT_TRUE(observer.events.empty());
    EXPECT_TRUE(namesIn(temp.path()).empty());
}

TEST_F(action, runs_one_pass_over_the_directory) {
    state.reportWhenDone = true;
    writeFile(site / "page.htm", "old\r\n");
    dialogs.expectMessage(messages::passReport(1), Buttons::Ok, Answer::Ok);

    runAction(site.path());

    EXPECT_EQ(readFile(site / "page.htm"), "new\r\n");
    EXPECT_EQ(observer.only({"pass"}), std::vector<std::string>{"pass . [page.htm]"});
}

} // namespace
} // namespace wendrix::testing
