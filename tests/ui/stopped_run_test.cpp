// A run stopped by S&top, in the question before a replacement or in an error's box, ends
// with one summary that says it was stopped and what it did, instead of the directory's
// report.
#include "WindowFixture.h"

#include "wendrix/seam/Messages.h"
#include "wendrix/seam/RunError.h"

#include <QAction>
#include <filesystem>
#include <functional>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

// One way to stop a run at b.htm, after a.htm is done and before c.htm is reached.
struct StopCase {
    const char* name;
    bool confirmEach;
    // Scripts the boxes up to the stop, with the site at hand.
    std::function<void(ScriptedDialogs&, const TempDir& site)> untilStop;
    const char* summaryStart;
    const char* c; // c.htm afterwards
};

// The text for a page whose only line is "old". Lines end in CR here, as the run hands them to the
// dialogs.
std::string question(const char* page) {
    return std::string("line:\rold\r\r=>old<=  replace by  =>new<=\r") + page +
           ": occurrence 1 of 1 in this page, 1 of 1 on line 1\r";
}

const StopCase stopCases[] = {
    {"in_the_question", true,
     [](ScriptedDialogs& dialogs, const TempDir&) {
         // a.htm is replaced and saved before the stop, hence 1 replacement in 1 page. Stopping at
         // a question does not count b.htm as left alone, so that total is 0.
         dialogs.expectMessage(question("a.htm"), Buttons::YesNoQuestion, Answer::Yes)
             .expectMessage(messages::saveQuestion(1, "a.htm"), Buttons::OkCancelQuestion,
                            Answer::Ok)
             .expectMessage(question("b.htm"), Buttons::YesNoQuestion, Answer::Stop);
     },
     "The run was stopped: 1 replacement in 1 page, 1 directory\r"
     "0 pages or directories left alone, each with its reason\rTime taken: ",
     "old\n"},
    {"in_an_error", false,
     [](ScriptedDialogs& dialogs, const TempDir& site) {
         // The message holds the full path of the temporary site, which is why the script is a
         // function that gets the site. Here b.htm was refused with a reason, so it counts as 1
         // left alone.
         dialogs.expectMessage(
             RunError{PathFileAccessError,
                      (site.path() / "b.htm").string() + ": " + messages::linkLeadsOutside()}
                 .message(),
             Buttons::Ok, Answer::Stop);
     },
     "The run was stopped: 1 replacement in 1 page, 1 directory\r"
     "1 page or directory left alone, each with its reason\rTime taken: ",
     "old\n"},
};

class stopped_run : public WindowFixture, public ::testing::WithParamInterface<StopCase> {};

TEST_P(stopped_run, ends_with_a_summary_that_says_so_and_counts_what_was_done) {
    const StopCase& c = GetParam();
    TempDir outside;
    writeFile(outside / "elsewhere.htm", "old\n");
    writeFile(site / "a.htm", "old\n");
    // b.htm is where the run stops: an ordinary page to ask about, or a link out of the site that
    // raises the error.
    if (c.confirmEach)
        writeFile(site / "b.htm", "old\n");
    else
        fs::create_symlink(outside / "elsewhere.htm", site / "b.htm");
    writeFile(site / "c.htm", "old\n");
    ui::MainWindow& form = start();
    type(findBox(form, "searchBox"), "old");
    type(findBox(form, "replaceBox"), "new");
    if (c.confirmEach)
        findAction(form, "confirmEachAction")->trigger();
    c.untilStop(dialogs, site);
    // Only the start is compared, because the time taken differs from run to run. It is added
    // last, since the summary follows the boxes up to the stop.
    dialogs.expectMessageStarting(c.summaryStart, Buttons::Ok, Answer::Ok);

    findAction(form, "runAction")->trigger();

    EXPECT_EQ(readFile(site / "a.htm"), "new\n") << "the page done stays done";
    EXPECT_EQ(readFile(site / "c.htm"), c.c);
}

INSTANTIATE_TEST_SUITE_P(by, stopped_run, ::testing::ValuesIn(stopCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wendrix::testing
