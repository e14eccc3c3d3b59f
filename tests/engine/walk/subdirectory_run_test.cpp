/*
 * Runs the whole action with a prepared depth answer and checks the walk through the events its
 * observer records, next to the directory list, the totals, the dialogs and the pages. The events
 * name directories relative to the site, so they can be compared with plain text such as "pass S/A
 * [page.htm]". Expected dialogs are set up before runAction and the rest is compared after it. The
 * sample tree comes from a shared header, while the tests on a lone start, equal names and links
 * make trees of their own.
 */
#include "ExampleTree.h"
#include "SubdirectoryRunFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

struct DepthCase {
    // Without a value the question is cancelled; an empty string is an answer that was given.
    std::optional<std::string> typed;
    std::size_t listed; // leading entries of exampleTree
    // The quotes make an empty answer visible in the test output.
    friend void PrintTo(const DepthCase& c, std::ostream* out) {
        *out << (c.typed ? '"' + *c.typed + '"' : std::string("cancelled"));
    }
};

class example_tree : public SubdirectoryRunFixture,
                     public ::testing::WithParamInterface<DepthCase> {};

TEST_P(example_tree, lists_and_rewrites_level_by_level) {
    const DepthCase& depth = GetParam();
    makeExampleTree(site.path());
    state.reportWhenDone = true;
    answerDepth(depth.typed);
    // Reports are expected in list order, and for directories with changes alone, because a pass
    // that replaces nothing stays silent.
    for (std::size_t i = 0; i < depth.listed; ++i)
        if (exampleTree[i].changes != 0)
            dialogs.expectMessage(messages::passReport(exampleTree[i].changes), Buttons::Ok,
                                  Answer::Ok);

    runAction(site / "S");

    std::vector<std::string> expected, passes;
    for (std::size_t i = 0; i < depth.listed; ++i) {
        expected.push_back(exampleTree[i].path);
        // Directories with nothing to change belong here too: their pass takes place and names the
        // page, although no report follows.
        passes.push_back("pass " + std::string(exampleTree[i].path) + " [page.htm]");
    }
    EXPECT_EQ(listedInSite(), expected);
    EXPECT_EQ(state.lastDirectoryIndex, static_cast<std::int64_t>(depth.listed) - 1);
    // The start is in the list from the beginning and is not told as added, hence one fewer than
    // the listed directories.
    EXPECT_EQ(observer.only({"add"}).size(), depth.listed - 1) << "each entry told as added";
    EXPECT_EQ(observer.only({"pass"}), passes) << "a pass per directory, in list order";
    EXPECT_EQ(totals.directories, static_cast<std::int64_t>(depth.listed));
    // The pointer changes once for the whole action and goes back once, however many directories
    // are worked.
    EXPECT_EQ(pointers.window, (std::vector<Pointer>{Pointer::Hourglass, Pointer::Default}));
    // Covers the entries past the listed ones as well, whose pages must still hold their original
    // bytes.
    for (std::size_t i = 0; i < std::size(exampleTree); ++i) {
        const ExampleDirectory& directory = exampleTree[i];
        const std::string page = readFile(site / directory.path / "page.htm");
        if (i < depth.listed)
            EXPECT_EQ(page, directory.changes == 0 ? originalPage(directory)
                                                   : repeatedLines("new", directory.changes))
                << directory.path;
        else
            EXPECT_EQ(page, originalPage(directory)) << directory.path << " is below the depth";
    }
}

// The counts are whole levels of the sample tree: 3 is the start with its first level, 6 adds the
// second and 7 the third. The answers 0 and -1 work out as 2 does, and 4 as 3 does, since there is
// no fourth level.
INSTANTIATE_TEST_SUITE_P(subdirectory_run, example_tree,
                         ::testing::Values(DepthCase{"", 3}, DepthCase{"2", 6}, DepthCase{"3", 7},
                                           DepthCase{"4", 7}, DepthCase{"0", 6},
                                           DepthCase{"-1", 6}));

using subdirectory_run = SubdirectoryRunFixture;

// A depth of 3 is allowed where nothing lies below: the start is looked through once, adds nothing
// and is then worked by itself.
TEST_F(subdirectory_run, start_without_subdirectories_runs_alone) {
    answerDepth("3");
    writeFile(site / "S" / "page.htm", repeatedLines("old", 2));
    state.reportWhenDone = true;
    dialogs.expectMessage(messages::passReport(2), Buttons::Ok, Answer::Ok);

    runAction(site / "S");

    EXPECT_EQ(listedInSite(), std::vector<std::string>{"S"});
    EXPECT_EQ(state.lastDirectoryIndex, 0);
    EXPECT_EQ(observer.only({"collect", "pass"}),
              (std::vector<std::string>{"collect S []", "pass S [page.htm]"}));
    EXPECT_EQ(readFile(site / "S" / "page.htm"), repeatedLines("new", 2));
}

// Cancel, and answers that are no whole number in range, end the action untouched.
class refused_answer : public SubdirectoryRunFixture,
                       public ::testing::WithParamInterface<std::optional<std::string>> {};

TEST_P(refused_answer, rewrites_nothing) {
    answerDepth(GetParam());
    makeExampleTree(site.path());
    // Put there to be found again: the answer must be checked before the old list is touched.
    state.directoryList = {"from an earlier run"};
    // Cancelling is a choice and gets no message; the other cases are told what is wrong with the
    // answer.
    if (GetParam())
        dialogs.expectMessage(messages::depthAnswerMessage(), Buttons::Ok, Answer::Ok);

    runAction(site / "S");

    EXPECT_EQ(state.directoryList, std::vector<std::string>{"from an earlier run"});
    // No events at all means that not even collecting began.
    EXPECT_TRUE(observer.events.empty());
    EXPECT_TRUE(pointers.window.empty());
    EXPECT_TRUE(pointers.screen.empty()) << "no pass may start";
    for (const ExampleDirectory& directory : exampleTree)
        EXPECT_EQ(readFile(site / directory.path / "page.htm"), originalPage(directory));
}

// The cases cover cancel, text, a fraction, both sides of the range and trailing characters.
// Negative answers as such are not refused: -1 is among the depths accepted above.
INSTANTIATE_TEST_SUITE_P(subdirectory_run, refused_answer,
                         ::testing::Values(std::nullopt, "drie", "1.5", "99999", "-32769", "2x"));

// The temporary directory is shared by all directories of the run, so the second page.htm finds
// its backup name taken and gets a number. List order decides which one that is: S comes before
// S/A.
TEST_F(subdirectory_run, same_name_in_two_directories_keeps_both_backups) {
    answerDepth("1");
    writeFile(site / "S" / "page.htm", repeatedLines("old start", 1));
    writeFile(site / "S" / "A" / "page.htm", repeatedLines("old below", 1));
    state.keepBackup = true;

    runAction(site / "S");

    EXPECT_EQ(readFile(temp / "page.htm.kopie"), repeatedLines("old start", 1));
    EXPECT_EQ(readFile(temp / "page.htm.kopie.2"), repeatedLines("old below", 1));
    EXPECT_EQ(readFile(site / "S" / "A" / "page.htm"), repeatedLines("new below", 1));
}

// A link back up the tree and a second way into A: each directory is listed and run
// once, even at the deepest depth.
TEST_F(subdirectory_run, links_to_listed_directories_are_skipped) {
    // The largest depth used in these tests; the walk must end because it runs out of new
    // directories, not because it reaches the depth.
    answerDepth("32767");
    writeFile(site / "S" / "A" / "page.htm", repeatedLines("old", 1));
    // Leads back to the start, which is already in the list.
    fs::create_directory_symlink(site / "S", site / "S" / "A" / "up");
    // A second name for the directory S/A; the list keeps the real path and leaves this one out.
    fs::create_directory_symlink(site / "S" / "A", site / "S" / "B");
    state.reportWhenDone = true;
    dialogs.expectMessage(messages::passReport(1), Buttons::Ok, Answer::Ok);

    runAction(site / "S");

    EXPECT_EQ(listedInSite(), (std::vector<std::string>{"S", "S/A"}));
    EXPECT_EQ(state.lastDirectoryIndex, 1);
    // S has no page, so its pass shows empty brackets and gives no report; the single report comes
    // from S/A.
    EXPECT_EQ(observer.only({"collect", "pass"}),
              (std::vector<std::string>{"collect S [S/A]", "collect S/A [S/A/up]", "pass S []",
                                        "pass S/A [page.htm]"}))
        << "A expanded once, then S and A run once";
}

} // namespace
} // namespace wendrix::testing
