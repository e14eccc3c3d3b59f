// A run and an undo of the same page, side by side: neither may rename over the other's work
// between the other's check of the page and its rename. Each takes the lock of the file it
// checked, so the one that comes second waits, then finds another file at the page's name
// and leaves it, and every run can still be undone.
#include "JournalFixture.h"
#include "support/FaultyFileOps.h"
#include "wendrix/journal/UndoRun.h"

#include <chrono>
#include <future>
#include <gtest/gtest.h>

namespace wendrix::testing {
namespace {

using undo_beside_run = JournalFixture;

TEST_F(undo_beside_run, an_undo_that_comes_during_a_runs_rename_waits_and_leaves_the_page) {
    writeFile(site / "a.htm", "OLD\n");
    ASSERT_EQ(runPass("OLD", "new"), 1);
    // Run 2 has checked the page and is about to rename its copy over it: undo 1 starts then.
    FaultyFileOps racing;
    std::future<UndoResult> undo;
    bool undoneMeanwhile = false;
    racing.before = [&](const SeamCall& call) {
        if (call.call != Call::Rename || call.detail != "a.htm" || undo.valid())
            return;
        undo = std::async(std::launch::async, [this] { return undoRun(files, runs, 1); });
        undoneMeanwhile =
            undo.wait_for(std::chrono::milliseconds(300)) == std::future_status::ready;
    };

    ASSERT_EQ(runPass("new", "newer", 0, &racing), 2);
    ASSERT_TRUE(undo.valid()) << "run 2 renamed no copy over a.htm";
    const UndoResult undone = undo.get();

    EXPECT_FALSE(undoneMeanwhile) << "the undo waited for the run's rename";
    EXPECT_EQ(readFile(site / "a.htm"), "newer\n") << "run 2's page is kept";
    EXPECT_EQ(undone.putBack, 0) << "nothing marked put back that was not";
    ASSERT_EQ(undoRun(files, runs, 2).putBack, 1);
    EXPECT_EQ(readFile(site / "a.htm"), "new\n");
    ASSERT_EQ(undoRun(files, runs, 1).putBack, 1) << "run 1 can still be undone";
    EXPECT_EQ(readFile(site / "a.htm"), "OLD\n");
}

} // namespace
} // namespace wendrix::testing
