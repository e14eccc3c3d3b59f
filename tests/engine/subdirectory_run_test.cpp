/*
 * Runs the whole action on small trees with a prepared answer to the depth question, then checks
 * the directory list, the moves of dir1, the dialogs and the bytes of the pages. A test first
 * prepares the answer and the dialogs it expects, then calls runAction, then compares. The
 * parameterised tests share one sample tree, and its table gives both the pages to write and the
 * results to expect. The remaining tests build their own trees for a lone start directory, equal
 * page names and links.
 */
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

// Ends each line with CR LF, also the last: lines("old", 2) is "old\r\nold\r\n". A count of 0
// gives an empty text.
std::string lines(const std::string& line, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line + "\r\n";
    return text;
}

// S holds A and B, A holds A1 and A2, B holds B1, A1 holds X; listed here in the order
// of a full run. Each page holds its own number of lines to change, so the final
// reports tell which directory was rewritten when; B has nothing to change.
struct ExampleDirectory {
    const char* path;
    int changes;
};
// The levels hold 1, 2, 3 and 1 directories, so the first 1, 3, 6 or 7 entries are complete
// levels. The listed counts of the depth cases rely on this order.
constexpr ExampleDirectory exampleTree[] = {
    {"S", 1}, {"S/A", 2}, {"S/B", 0}, {"S/A/A1", 3}, {"S/A/A2", 4}, {"S/B/B1", 5}, {"S/A/A1/X", 6}};

// A directory with 0 changes still gets a page, one without the search text, so that the run has
// something there to leave alone.
std::string originalPage(const ExampleDirectory& directory) {
    return directory.changes == 0 ? lines("nothing here", 1) : lines("old", directory.changes);
}

void makeExampleTree(const fs::path& base) {
    for (const ExampleDirectory& directory : exampleTree)
        writeFile(base / directory.path / "page.htm", originalPage(directory));
}

struct DepthCase {
    // No value stands for a cancelled question, which is not the same as an empty answer.
    std::optional<std::string> typed;
    std::size_t listed; // leading entries of exampleTree
    // Where dir1 stands after the run: the last of the listed entries, such as S/B for 3.
    const char* finalDirectory;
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
    // A pass that changes nothing gives no report, so S/B is passed over: with 3 entries listed,
    // the reports are for 1 and 2 changes.
    for (std::size_t i = 0; i < depth.listed; ++i)
        if (exampleTree[i].changes != 0)
            dialogs.expectMessage(passReport(exampleTree[i].changes), Buttons::Ok, Answer::Ok);

    runAction(site / "S");

    std::vector<std::string> expected;
    for (std::size_t i = 0; i < depth.listed; ++i)
        expected.push_back(exampleTree[i].path);
    EXPECT_EQ(listedInSite(), expected);
    // The index counts from 0 and includes the start, so 6 listed directories give 5.
    EXPECT_EQ(state.lastDirectoryIndex, static_cast<std::int64_t>(depth.listed) - 1);
    EXPECT_EQ(dir1.listIndexes.size(), depth.listed - 1) << "each entry highlighted as added";
    // Stops the test here if there are too few moves, since the iterator arithmetic below would
    // otherwise begin before the vector.
    ASSERT_GE(dir1.pathsSet.size(), depth.listed);
    // Collecting moves dir1 too, and its moves come first, so the run's own moves are taken from
    // the end.
    const std::vector<std::string> runOrder(dir1.pathsSet.end() - depth.listed,
                                            dir1.pathsSet.end());
    EXPECT_EQ(runOrder, state.directoryList);
    EXPECT_EQ(fs::path(dir1.path()), site / depth.finalDirectory);
    EXPECT_EQ(pointers.window, (std::vector<Pointer>{Pointer::Hourglass, Pointer::Default}));
    // Goes through the whole table and not just the listed part, to show that deeper pages kept
    // their bytes.
    for (std::size_t i = 0; i < std::size(exampleTree); ++i) {
        const ExampleDirectory& directory = exampleTree[i];
        const std::string page = readFile(site / directory.path / "page.htm");
        if (i < depth.listed)
            EXPECT_EQ(page, directory.changes == 0 ? originalPage(directory)
                                                   : lines("new", directory.changes))
                << directory.path;
        else
            EXPECT_EQ(page, originalPage(directory)) << directory.path << " is below the depth";
    }
}

// An empty answer covers one level below the start. The answers 0 and -1 give the same 6
// directories as 2. The tree ends at its third level, so 4 finds no more than 3 does.
INSTANTIATE_TEST_SUITE_P(subdirectory_run, example_tree,
                         ::testing::Values(DepthCase{"", 3, "S/B"}, DepthCase{"2", 6, "S/B/B1"},
                                           DepthCase{"3", 7, "S/A/A1/X"},
                                           DepthCase{"4", 7, "S/A/A1/X"},
                                           DepthCase{"0", 6, "S/B/B1"},
                                           DepthCase{"-1", 6, "S/B/B1"}));

using subdirectory_run = SubdirectoryRunFixture;

TEST_F(subdirectory_run, start_without_subdirectories_runs_alone) {
    answerDepth("3");
    writeFile(site / "S" / "page.htm", lines("old", 2));
    state.reportWhenDone = true;
    dialogs.expectMessage(passReport(2), Buttons::Ok, Answer::Ok);

    runAction(site / "S");

    EXPECT_EQ(listedInSite(), std::vector<std::string>{"S"});
    EXPECT_EQ(state.lastDirectoryIndex, 0);
    // The single move belongs to the run; collecting below a start without subdirectories adds
    // none.
    EXPECT_EQ(dir1.pathsSet, std::vector<std::string>{(site / "S").string()});
    EXPECT_EQ(readFile(site / "S" / "page.htm"), lines("new", 2));
}

// Cancel, and answers that are no whole number in range, end the action untouched.
class refused_answer : public SubdirectoryRunFixture,
                       public ::testing::WithParamInterface<std::optional<std::string>> {};

TEST_P(refused_answer, rewrites_nothing) {
    answerDepth(GetParam());
    makeExampleTree(site.path());
    // A list left by an earlier run, so that a refused answer which cleared or refilled it would
    // show.
    state.directoryList = {"from an earlier run"};
    // Cancel ends the action without a word; an answer that was typed but cannot be used gets a
    // message.
    if (GetParam())
        dialogs.expectMessage(depthAnswerMessage, Buttons::Ok, Answer::Ok);

    runAction(site / "S");

    EXPECT_EQ(state.directoryList, std::vector<std::string>{"from an earlier run"});
    EXPECT_TRUE(dir1.pathsSet.empty());
    EXPECT_TRUE(pointers.window.empty());
    EXPECT_TRUE(pointers.screen.empty()) << "no pass may start";
    for (const ExampleDirectory& directory : exampleTree)
        EXPECT_EQ(readFile(site / directory.path / "page.htm"), originalPage(directory));
}

// In turn: cancel, a word, a fraction, a number above the range, one below it, and digits with a
// letter behind them. The test on links takes 32767 as a valid depth.
INSTANTIATE_TEST_SUITE_P(subdirectory_run, refused_answer,
                         ::testing::Values(std::nullopt, "drie", "1.5", "99999", "-32769", "2x"));

// Backups from all directories go into one temporary directory, so equal page names meet there. S
// is worked before S/A, so its page gets the plain name and the later one gets .2.
TEST_F(subdirectory_run, same_name_in_two_directories_keeps_both_backups) {
    answerDepth("1");
    writeFile(site / "S" / "page.htm", lines("old start", 1));
    writeFile(site / "S" / "A" / "page.htm", lines("old below", 1));
    state.keepBackup = true;

    runAction(site / "S");

    EXPECT_EQ(readFile(temp / "page.htm.kopie"), lines("old start", 1));
    EXPECT_EQ(readFile(temp / "page.htm.kopie.2"), lines("old below", 1));
    EXPECT_EQ(readFile(site / "S" / "A" / "page.htm"), lines("new below", 1));
}

// A link back up the tree and a second way into A: each directory is listed and run
// once, even at the deepest depth.
TEST_F(subdirectory_run, links_to_listed_directories_are_skipped) {
    answerDepth("32767");
    writeFile(site / "S" / "A" / "page.htm", lines("old", 1));
    // Without the check for directories already listed, this loop would go on to the typed depth.
    fs::create_directory_symlink(site / "S", site / "S" / "A" / "up");
    fs::create_directory_symlink(site / "S" / "A", site / "S" / "B");
    state.reportWhenDone = true;
    // S has no page of its own and B is the same directory as A, so one report is all that may
    // come.
    dialogs.expectMessage(passReport(1), Buttons::Ok, Answer::Ok);

    runAction(site / "S");

    EXPECT_EQ(listedInSite(), (std::vector<std::string>{"S", "S/A"}));
    EXPECT_EQ(state.lastDirectoryIndex, 1);
    const std::vector<std::string> expectedMoves{(site / "S" / "A").string(), (site / "S").string(),
                                                 (site / "S" / "A").string()};
    EXPECT_EQ(dir1.pathsSet, expectedMoves) << "A expanded once, then S and A run once";
}

} // namespace
} // namespace wendrix::testing
