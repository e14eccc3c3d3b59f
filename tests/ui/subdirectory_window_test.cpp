/*
 * Runs with sub-directories on, over a small tree with one page in each directory. The fixture
 * plants the tree and prepares the window; each test then scripts the depth prompt, starts the
 * run, and checks the pages and the lists the walk leaves behind.
 */
#include "WindowFixture.h"

#include "wendrix/seam/Messages.h"

#include <QAction>

namespace wendrix::testing {
namespace {

// S holds A and B; A holds A1 and A2; B holds B1; A1 holds X. Every directory has one page.
class subdirectory_window_run : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // The empty name stands for the site itself, so there are seven directories and seven
        // pages.
        for (const char* dir : {"", "A", "B", "A/A1", "A/A2", "B/B1", "A/A1/X"})
            writeFile(site / dir / "page.htm", "old\n");
    }
    ui::MainWindow& startRun() {
        ui::MainWindow& form = start();
        type(findBox(form, "searchBox"), "old");
        type(findBox(form, "replaceBox"), "new");
        findAction(form, "subdirectoriesAction")->trigger();
        return form;
    }
};

TEST_F(subdirectory_window_run, walks_the_tree_through_the_directory_list) {
    ui::MainWindow& form = startRun();
    // A1 is two levels below the site and X three, so 3 is the smallest depth that reaches every
    // page.
    dialogs.expectInput(messages::depthPrompt(), messages::depthDefaultAnswer, "3");
    // One report for each directory, each with the single change of its page.
    for (int i = 0; i < 7; ++i)
        dialogs.expectMessage(messages::passReport(1), Buttons::Ok, Answer::Ok);
    dialogs.expectMessageStarting("7 replacements in 7 pages, 7 directories\r"
                                  "0 pages or directories left alone, each with its reason\r"
                                  "Time taken: ",
                                  Buttons::Ok, Answer::Ok);

    findAction(form, "runAction")->trigger();

    // The walk goes level by level: both children of the site, then the three grandchildren, then
    // X.
    const std::vector<std::string> expected{"", "/A", "/B", "/A/A1", "/A/A2", "/B/B1", "/A/A1/X"};
    ASSERT_EQ(form.state().directoryList.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(form.state().directoryList[i], site.str() + expected[i]);
        EXPECT_EQ(readFile(site.str() + expected[i] + "/page.htm"), "new\n") << expected[i];
    }
    // Counted from 0, so 6 is the last of the seven.
    EXPECT_EQ(form.state().lastDirectoryIndex, 6);
    const ui::DirectoryList* directories = findControl<ui::DirectoryList>(form, "directoryList");
    const ui::FileList* files = findControl<ui::FileList>(form, "fileList");
    EXPECT_EQ(directories->path(), site.str() + "/A/A1/X");
    EXPECT_EQ(findBox(form, "directoryBox")->text().toStdString(), site.str() + "/A/A1/X/*.htm");
    EXPECT_EQ(files->listCount(), 1u);
    // The rows caught up with the walk when it ended, the last page highlighted.
    ASSERT_EQ(files->count(), 1);
    EXPECT_EQ(files->currentRow(), 0);
    ASSERT_NE(directories->currentItem(), nullptr);
    EXPECT_EQ(directories->currentItem()->text(), "X");
    EXPECT_NE(form.cursor().shape(), Qt::WaitCursor) << "the window's pointer is back";
}

TEST_F(subdirectory_window_run, cancel_on_the_depth_prompt_rewrites_nothing) {
    ui::MainWindow& form = startRun();
    // No value stands for Cancel. Neither a report nor a summary is scripted, as the run ends
    // here.
    dialogs.expectInput(messages::depthPrompt(), messages::depthDefaultAnswer, std::nullopt);
    findAction(form, "runAction")->trigger();
    EXPECT_EQ(readFile(site / "page.htm"), "old\n");
    EXPECT_EQ(readFile(site / "A" / "page.htm"), "old\n");
    EXPECT_EQ(findControl<ui::DirectoryList>(form, "directoryList")->path(), site.str());
}

} // namespace
} // namespace wendrix::testing
