/*
 * Runs passes over small sites on disk and compares what the fixture's observer recorded with
 * exact lists of strings. A test writes its pages, sets what the observer asks for (the lines, or
 * a stop after some pages), then starts one run and checks events or lines, files and totals. In
 * the events, begin and done carry the page's index in the pass's list, done adds its number of
 * replacements, and end closes the pass with their sum.
 */
#include "ExampleTree.h"
#include "SubdirectoryRunFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

using observer_one_directory = RewritePassFixture;

// Pages are told as they begin; a saved page is told done once its batch is on disk and
// in place, a page left unchanged at once.
TEST_F(observer_one_directory, hears_each_page_begin_and_end) {
    state.reportWhenDone = true;
    writeFile(site / "a.htm", "old\n");
    writeFile(site / "b.htm", "nothing\n");
    writeFile(site / "c.htm", "old old\n");
    // The name does not fit the pages of the run, so this file must be missing from the pass's
    // list although it holds the search text.
    writeFile(site / "notes.txt", "old\n");
    std::vector<std::string> order;
    observer.onEvent = [&](const std::string& event) { order.push_back(event); };
    AgreeingDialogs agreeing;

    runPass(posixFiles, agreeing);

    // Page 1 has no match and ends before page 2 begins, while pages 0 and 2 wait for their batch
    // and end after the last begin. The sum is 1 + 0 + 2 = 3.
    EXPECT_EQ(observer.events, (std::vector<std::string>{
                                   "pass . [a.htm b.htm c.htm]", "begin 0", "begin 1", "done 1 0",
                                   "begin 2", "done 0 1 saved", "done 2 2 saved", "end . 3"}));
    EXPECT_EQ(agreeing.shown, std::vector<std::string>{messages::passReport(3)})
        << "the report follows the end of the pass";
    EXPECT_EQ(totals.replacements, 3);
    EXPECT_EQ(totals.pagesChanged, 2);
    EXPECT_EQ(totals.directories, 1);
    EXPECT_FALSE(totals.stopped);
}

TEST_F(observer_one_directory, hands_over_every_line_when_asked) {
    observer.wantLines = true;
    writeFile(site / "a.htm", "x old\r\nlast");
    writeFile(site / "b.htm", "none\n");

    runPass();

    // A line is cut at its LF alone, so the CR stays in the text on both sides of the arrow. The
    // last line has no LF and so carries no mark. Lines without a change are handed over too.
    EXPECT_EQ(observer.lines, (std::vector<std::string>{"page a.htm", "x old\r => x new\r LF",
                                                        "last => last", "page ends", "page b.htm",
                                                        "none => none LF", "page ends"}));
    EXPECT_EQ(readFile(site / "a.htm"), "x new\r\nlast");
}

// A diff of a link must name the file the run rewrites, or patch meets the link.
TEST_F(observer_one_directory, hands_over_a_links_lines_with_the_file_it_leads_to) {
    observer.wantLines = true;
    writeFile(site / "sub" / "target.htm", "old\n");
    writeFile(site / "sub" / "deeper" / "other.htm", "old\n");
    // A relative target counts from the directory that holds the link, here the site itself; the
    // next link is absolute. Both must come out relative to the start.
    fs::create_symlink("sub/target.htm", site / "a.htm");
    fs::create_symlink(fs::canonical(site.path()) / "sub" / "deeper" / "other.htm", site / "b.htm");

    runPass();

    EXPECT_EQ(observer.lines,
              (std::vector<std::string>{"page a.htm as sub/target.htm", "old => new LF",
                                        "page ends", "page b.htm as sub/deeper/other.htm",
                                        "old => new LF", "page ends"}));
}

using observer_depth_run = SubdirectoryRunFixture;

TEST_F(observer_depth_run, hears_the_collection_then_a_pass_per_directory) {
    makeExampleTree(site.path());
    answerDepth("3");

    runAction(site / "S");

    // Directories are collected level by level, and the whole collection is over before the first
    // pass begins. An add gives the index in the list of the collect before it, so it starts again
    // at 0 for each directory. S/A/A1/X lies at level 3, the depth asked for, so it gets a pass
    // but no collect of its own.
    EXPECT_EQ(observer.events, (std::vector<std::string>{"collect S [S/A S/B]",
                                                         "add 0",
                                                         "add 1", // level 1
                                                         "collect S/A [S/A/A1 S/A/A2]",
                                                         "add 0",
                                                         "add 1", // level 2
                                                         "collect S/B [S/B/B1]",
                                                         "add 0", //
                                                         "collect S/A/A1 [S/A/A1/X]",
                                                         "add 0", // level 3
                                                         "collect S/A/A2 []",
                                                         "collect S/B/B1 []", //
                                                         "pass S [page.htm]",
                                                         "begin 0",
                                                         "done 0 1 saved",
                                                         "end S 1", // the run
                                                         "pass S/A [page.htm]",
                                                         "begin 0",
                                                         "done 0 2 saved",
                                                         "end S/A 2",
                                                         "pass S/B [page.htm]",
                                                         "begin 0",
                                                         "done 0 0",
                                                         "end S/B 0",
                                                         "pass S/A/A1 [page.htm]",
                                                         "begin 0",
                                                         "done 0 3 saved",
                                                         "end S/A/A1 3",
                                                         "pass S/A/A2 [page.htm]",
                                                         "begin 0",
                                                         "done 0 4 saved",
                                                         "end S/A/A2 4",
                                                         "pass S/B/B1 [page.htm]",
                                                         "begin 0",
                                                         "done 0 5 saved",
                                                         "end S/B/B1 5",
                                                         "pass S/A/A1/X [page.htm]",
                                                         "begin 0",
                                                         "done 0 6 saved",
                                                         "end S/A/A1/X 6"}));
    EXPECT_EQ(totals.directories, 7);
    EXPECT_EQ(totals.pagesChanged, 6);
    // The sums of the end events: 1 + 2 + 0 + 3 + 4 + 5 + 6.
    EXPECT_EQ(totals.replacements, 21);
}

TEST_F(observer_depth_run, names_the_file_a_link_below_the_start_leads_to) {
    observer.wantLines = true;
    writeFile(site / "far" / "away" / "t.htm", "old\n"); // below the depth walked
    fs::create_directories(site / "sub");
    // The target counts from sub, but the observer must name it from the start of the run:
    // far/away/t.htm, without the dots.
    fs::create_symlink("../far/away/t.htm", site / "sub" / "c.htm");
    // Depth 1 takes in sub and far but not far/away, so t.htm is reached through the link only and
    // its lines come once.
    answerDepth("1");

    runAction(site.path());

    EXPECT_EQ(observer.lines, (std::vector<std::string>{"page sub/c.htm as far/away/t.htm",
                                                        "old => new LF", "page ends"}));
}

using observer_stop = SubdirectoryRunFixture;

TEST_F(observer_stop, keeps_the_pages_done_and_leaves_the_rest) {
    state.includeSubdirectories = false;
    state.reportWhenDone = true;
    for (const char* name : {"p1.htm", "p2.htm", "p3.htm", "p4.htm", "p5.htm"})
        writeFile(site / name, "old\n");
    observer.stopAfter = 2; // and no report: the window's summary says the run stopped

    runPass();

    for (const char* name : {"p1.htm", "p2.htm"})
        EXPECT_EQ(readFile(site / name), "new\n") << name;
    for (const char* name : {"p3.htm", "p4.htm", "p5.htm"})
        EXPECT_EQ(readFile(site / name), "old\n") << name;
    // The stop keeps page 2 from beginning, but pages 0 and 1 are still saved, and the pass still
    // gets its end event with their sum.
    EXPECT_EQ(observer.events,
              (std::vector<std::string>{"pass . [p1.htm p2.htm p3.htm p4.htm p5.htm]", "begin 0",
                                        "begin 1", "done 0 1 saved", "done 1 1 saved", "end . 2"}));
    EXPECT_TRUE(totals.stopped);
    EXPECT_EQ(totals.pagesChanged, 2);
    EXPECT_EQ(totals.replacements, 2);
    EXPECT_EQ(namesIn(site.path()).size(), 5u) << "no copy left";
}

TEST_F(observer_stop, ends_a_depth_run_in_the_directory_where_it_came) {
    makeExampleTree(site.path());
    answerDepth("3");
    observer.stopAfter = 3; // the pages of S, S/A and S/B

    runAction(site / "S");

    // The first three entries of exampleTree are the directories worked before the stop, so the
    // index tells which pages may differ. S/B is among them with no changes, and so its page is
    // expected as it was, like the later ones.
    for (std::size_t i = 0; i < std::size(exampleTree); ++i) {
        const ExampleDirectory& directory = exampleTree[i];
        const std::string page = readFile(site / directory.path / "page.htm");
        EXPECT_EQ(page, i < 3 && directory.changes != 0 ? repeatedLines("new", directory.changes)
                                                        : originalPage(directory))
            << directory.path;
    }
    // Pages count towards the stop whether changed or not: the page of S/B has no match and is
    // still the third.
    EXPECT_EQ(observer.only({"begin"}).size(), 3u);
    const std::vector<std::string> passes = observer.only({"pass"});
    // Calling back() on an empty vector is undefined, so the test must end here if no pass was
    // heard.
    ASSERT_FALSE(passes.empty());
    EXPECT_EQ(passes.back(), "pass S/B [page.htm]") << "no pass after the stop";
    EXPECT_TRUE(totals.stopped);
    EXPECT_EQ(totals.replacements, 3);
    // A stopped run must give the pointer back too.
    EXPECT_EQ(pointers.window, (std::vector<Pointer>{Pointer::Hourglass, Pointer::Default}));
}

} // namespace
} // namespace wendrix::testing
