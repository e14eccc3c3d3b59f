// The boxes of a run that the user may quiet: a directory's report in a run over many,
// and the errors, which may also stop the run.
#include "SubdirectoryRunFixture.h"
#include "support/BoxedRun.h"
#include "support/FaultyFileOps.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

// Answers every box as a user who asks for quiet (or a stop) at the first one.
class QuietingDialogs : public Dialogs {
public:
    // Plain boxes are recorded apart from reports, so a test can tell that a quieted report did
    // not come back as a plain box.
    Answer messageBox(const std::string& text, Buttons) override {
        plain.push_back(text);
        return Answer::Ok;
    }
    std::optional<std::string> inputBox(const std::string&, const std::string&) override {
        return "1";
    }
    // Quieting and stopping are separate answers: muteFurther asks for no more error boxes while
    // the run goes on, and Answer::Stop asks for its end.
    Answer errorBox(const std::string& text, bool& muteFurther) override {
        errors.push_back(text);
        muteFurther = muteErrors;
        return stopAtError ? Answer::Stop : Answer::Ok;
    }
    void reportBox(const std::string& text, bool& muteFurther) override {
        reports.push_back(text);
        muteFurther = muteReports;
    }

    // A test sets these before the run. Left false, they make a user who confirms each box and
    // wants to see the next.
    bool muteErrors = false;
    bool stopAtError = false;
    bool muteReports = false;
    std::vector<std::string> plain, errors, reports;
};

class run_boxes : public SubdirectoryRunFixture {
protected:
    // Three directories with one page each, and none in the start directory itself; a test that
    // wants a page there adds it.
    run_boxes() {
        state.reportWhenDone = true;
        for (const char* directory : {"A", "B", "C"})
            writeFile(site / directory / "page.htm", "old\n");
    }
    // Each call builds a new BoxedRun and then runs the action over the whole site. The reference
    // returned points into boxed_, so it holds until the next call or the end of the test.
    RunContext& runOver(FileOps& files) {
        boxed_ = std::make_unique<BoxedRun>(quiet, pointers, observer, files);
        RunAction(state, boxed_->run, site.str());
        return boxed_->run;
    }
    // Valid only after runOver, since boxed_ is null until then.
    const RunBoxes& boxes() const { return boxed_->boxes; }
    QuietingDialogs quiet;
    FaultyFileOps files; // outlives the run, which keeps the start directory open
    // Declared last so that it is destroyed first, while the dialogs and file operations it was
    // given still exist.
    std::unique_ptr<BoxedRun> boxed_;
};

TEST_F(run_boxes, a_report_quieted_at_the_first_directory_is_the_last) {
    // The start directory now has a page too and is reported first, so the one report expected
    // names one replacement. The total of 4 is this page and those of A, B and C.
    writeFile(site / "page.htm", "old\n");
    quiet.muteReports = true;

    const RunContext& run = runOver(posixFiles);

    EXPECT_EQ(quiet.reports, std::vector<std::string>{messages::passReport(1)});
    EXPECT_TRUE(quiet.plain.empty());
    EXPECT_EQ(run.totals.replacements, 4) << "the run itself goes on";
    EXPECT_EQ(readFile(site / "C" / "page.htm"), "new\n");
}

// The start directory has no page here and brings no report, which leaves one each for A, B and C.
TEST_F(run_boxes, each_directory_is_reported_until_the_user_says_otherwise) {
    runOver(posixFiles);
    EXPECT_EQ(quiet.reports.size(), 3u);
    EXPECT_TRUE(boxes().manyDirectories());
}

TEST_F(run_boxes, errors_quieted_are_counted_and_kept_for_the_summary) {
    quiet.muteErrors = true;
    // Creating any file with ".page.htm." in its name fails with EMFILE, which the run reports as
    // TooManyFiles. All three pages fail: the first in a box, the other two kept for the summary.
    files.fail(Call::CreateUnique, EMFILE, FaultyFileOps::holding(".page.htm."));

    const RunContext& run = runOver(files);

    ASSERT_EQ(quiet.errors.size(), 1u);
    EXPECT_EQ(run.totals.failures, 3);
    // ASSERT, because the lines below index into the list.
    ASSERT_EQ(boxes().unshownErrors().size(), 2u);
    EXPECT_EQ(boxes().unshownErrors()[0], errorMessage(TooManyFiles, inSite("B/page.htm")));
    EXPECT_EQ(boxes().unshownErrors()[1], errorMessage(TooManyFiles, inSite("C/page.htm")));
}

TEST_F(run_boxes, stop_at_an_error_ends_the_run_before_the_next_page) {
    quiet.stopAtError = true;
    files.fail(Call::CreateUnique, EMFILE, FaultyFileOps::holding(".page.htm.")); // every copy

    const RunContext& run = runOver(files);

    EXPECT_EQ(quiet.errors.size(), 1u);
    EXPECT_TRUE(run.totals.stopped);
    EXPECT_EQ(run.totals.directories, 2) << "the start and A: no pass after the stop";
    // A keeps its old text because its copy could not be made, B and C because the run never
    // reached them.
    for (const char* directory : {"A", "B", "C"})
        EXPECT_EQ(readFile(site / directory / "page.htm"), "old\n") << directory;
}

} // namespace
} // namespace wendrix::testing
