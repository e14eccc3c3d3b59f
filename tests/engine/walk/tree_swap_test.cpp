// Another user who may rename and link inside the tree swaps a directory for a link while
// a run is under way: at the exact step through the seam, and as a real race. Whatever
// the swap, nothing outside the run's start is rewritten.
#include "SubdirectoryRunFixture.h"
#include "support/FaultyFileOps.h"
#include "wendrix/engine/Run.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

// Exchanges two names in one step, as renameat2 with RENAME_EXCHANGE does.
bool exchange(const fs::path& a, const fs::path& b) {
    return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
}

// site is the run's start; elsewhere, beside it, holds a page of the same name that no run
// from site may touch.
class tree_swap : public SubdirectoryRunFixture {
protected:
    tree_swap() {
        fs::create_directories(elsewhere);
        writeFile(elsewhere / "page.htm", "OLD outside\n");
        realOutside = fs::canonical(elsewhere).string();
    }

    std::string refusal(const fs::path& path, const char* why) const {
        return refusalMessage(path.string(), why);
    }

    // At the run's first copy, directory is moved away (to .away beside it) and a link to
    // target takes its name; swapped tells that it was.
    void swapAtFirstCopy(const fs::path& directory, const fs::path& target) {
        files.before = [this, directory, target](const SeamCall& call) {
            if (call.call != Call::CreateUnique || swapped)
                return;
            swapped = true;
            fs::rename(directory, directory.parent_path() / ".away");
            fs::create_directory_symlink(target, directory);
        };
    }
    bool swapped = false;

    TempDir outsideRoot;
    fs::path elsewhere = outsideRoot / "elsewhere";
    std::string realOutside;
    FaultyFileOps files;
};

// A directory named on the command line is checked when the command starts and reached by
// its path again when its turn comes, seconds later in a long run: swapped in between (at
// the run's first copy) for a link that leads out, it is left alone.
TEST_F(tree_swap, a_target_swapped_after_it_was_checked_is_left_alone) {
    writeFile(site / "first" / "a.htm", "OLD\n");
    writeFile(site / "zsub" / "inner" / "page.htm", "OLD inner\n");
    const fs::path inner = site / "zsub" / "inner";
    const auto identityOf = [](const fs::path& path) {
        struct stat found {};
        EXPECT_EQ(::stat(path.c_str(), &found), 0) << path;
        return FileIdentity{found.st_dev, found.st_ino};
    };
    const std::vector<RunTarget> targets{
        {(site / "first").string(), {}, identityOf(site / "first"), {}},
        {inner.string(), {"page.htm"}, identityOf(inner), {}}};
    swapAtFirstCopy(inner, realOutside);
    const ScopedEnvironment stateHome("XDG_STATE_HOME", (temp / "state").string());
    dialogs.expectMessage(refusal(inner, messages::directoryReplaced()), Buttons::Ok, Answer::Ok);
    QuestionsInBoxes questions(dialogs);
    RunBoxes boxes(dialogs, observer);
    RunServices services{questions, boxes, files, pointers};

    const RunOutcome outcome = wendrix::Run(state, targets, services);

    ASSERT_TRUE(swapped);
    EXPECT_EQ(readFile(elsewhere / "page.htm"), "OLD outside\n");
    EXPECT_EQ(readFile(site / "zsub" / ".away" / "page.htm"), "OLD inner\n");
    EXPECT_EQ(readFile(site / "first" / "a.htm"), "new\n");
    EXPECT_EQ(outcome.totals.failures, 1);
}

// The walk listed site/zsub/inner; when the run makes its first copy, inner is moved away
// and a link takes its name.
struct WalkSwapCase {
    const char* name;
    bool linkOutside; // else a link to another directory of the tree
};

class walk_swap : public tree_swap, public ::testing::WithParamInterface<WalkSwapCase> {};

TEST_P(walk_swap, a_listed_directory_swapped_for_a_link_is_left_alone) {
    const WalkSwapCase& c = GetParam();
    writeFile(site / "a.htm", "OLD\n");
    writeFile(site / "other" / "page.htm", "OLD other\n");
    writeFile(site / "zsub" / "inner" / "page.htm", "OLD inner\n");
    const fs::path inner = site / "zsub" / "inner";
    swapAtFirstCopy(inner, c.linkOutside ? fs::path(realOutside) : fs::path("../other"));
    answerDepth("2");
    dialogs.expectMessage(
        refusal(inner, c.linkOutside ? messages::linkLeadsOutside() : messages::directoryReplaced())
            .c_str(),
        Buttons::Ok, Answer::Ok);

    runAction(site.path(), files);

    ASSERT_TRUE(swapped);
    EXPECT_EQ(readFile(elsewhere / "page.htm"), "OLD outside\n");
    EXPECT_EQ(readFile(site / "other" / "page.htm"), "new other\n") << "rewritten once";
    EXPECT_EQ(readFile(site / "zsub" / ".away" / "page.htm"), "OLD inner\n");
    EXPECT_EQ(totals.failures, 1);
}

INSTANTIATE_TEST_SUITE_P(swaps, walk_swap,
                         ::testing::Values(WalkSwapCase{"link_outside", true},
                                           WalkSwapCase{"link_to_another_directory", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A page link's target directory is exchanged for a link outside just as the run opens it.
TEST_F(tree_swap, a_page_link_is_never_followed_out_by_a_swap_at_the_open) {
    state.includeSubdirectories = false;
    writeFile(site / "target-dir" / "page.htm", "OLD inside\n");
    fs::create_symlink("target-dir/page.htm", site / "link.htm");
    fs::create_directory_symlink(realOutside, site / "decoy");
    bool swapped = false;
    files.before = [&](const SeamCall& call) {
        const bool opensTarget =
            call.call == Call::OpenDirectory || call.call == Call::OpenDirectoryBeneath;
        if (!opensTarget || swapped || call.name.find("target-dir") == std::string::npos)
            return;
        swapped = exchange(site / "target-dir", site / "decoy");
    };
    dialogs.expectMessage(refusal(site / "link.htm", messages::linkLeadsOutside()).c_str(),
                          Buttons::Ok, Answer::Ok);

    runPass(files);

    ASSERT_TRUE(swapped);
    EXPECT_EQ(readFile(elsewhere / "page.htm"), "OLD outside\n");
    EXPECT_EQ(readFile(site / "decoy" / "page.htm"), "OLD inside\n");
}

// Runs passes for a while as another thread exchanges a directory and a link to outside
// as fast as it can; a run may rewrite the page inside or refuse, never the page outside.
TEST_F(tree_swap, a_real_race_never_reaches_outside) {
    writeFile(site / "target-dir" / "page.htm", "OLD inside\n");
    fs::create_symlink("target-dir/page.htm", site / "link.htm");
    fs::create_directory_symlink(realOutside, site / "decoy");
    if (!exchange(site / "target-dir", site / "decoy") ||
        !exchange(site / "target-dir", site / "decoy"))
        GTEST_SKIP() << "this file system cannot exchange names (renameat2 RENAME_EXCHANGE)";
    std::atomic<bool> done = false;
    std::thread swapper([&] {
        while (!done)
            exchange(site / "target-dir", site / "decoy");
    });
    AgreeingDialogs quiet;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    int runs = 0;
    for (; std::chrono::steady_clock::now() < until && runs < 3000; ++runs) {
        state.includeSubdirectories = runs % 2 == 1;
        state.depth = 1;
        withRun(posixFiles, quiet, [&](RunContext& run) {
            if (state.includeSubdirectories) {
                CollectDirectories(state, run, site.str());
                RunDirectories(state, run);
            } else {
                RewriteFiles(state, run, site.str());
            }
        });
        if (readFile(elsewhere / "page.htm") != "OLD outside\n")
            break;
    }
    done = true;
    swapper.join();
    EXPECT_EQ(readFile(elsewhere / "page.htm"), "OLD outside\n") << "after " << runs << " runs";
}

} // namespace
} // namespace wendrix::testing
