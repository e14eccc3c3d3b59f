/*
 * Drives a real main window to check that its directory box, directory list, drive list and file
 * list follow one another, and that a run works on the directory they show. The fixture lays out a
 * small page tree, a test moves one control, and the others or the files on disk are then
 * compared. Typed text is applied when the box loses the focus or a run starts. An expected
 * message is registered with dialogs before the step that raises it.
 */
#include "WindowFixture.h"

#include "wendrix/seam/Messages.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>

namespace wendrix::testing {
namespace {

class location_controls : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // The word old stands once here and three times in the pages of sub: twice in b.htm and
        // once in a.html. A report of 3 therefore shows that a run took sub alone, with notes.txt
        // left out.
        writeFile(site / "top.htm", "old\n");
        writeFile(site / "sub" / "b.htm", "old old\n");
        writeFile(site / "sub" / "a.html", "old\r\n");
        writeFile(site / "sub" / "notes.txt", "old\n");
        std::filesystem::create_directories(site / "sub" / "deeper");
    }

    ui::MainWindow& startActive() {
        ui::MainWindow& form = start();
        form.activateWindow();
        // Tab moves the focus only in an active window, so the wait comes first. EXPECT is used
        // because a fatal ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        return form;
    }
    static QLineEdit* directoryBox(ui::MainWindow& form) { return findBox(form, "directoryBox"); }
    static ui::DirectoryList* directories(ui::MainWindow& form) {
        return findControl<ui::DirectoryList>(form, "directoryList");
    }
    static ui::DriveList* drives(ui::MainWindow& form) {
        return findControl<ui::DriveList>(form, "driveList");
    }
    // The user types into the directory box and leaves it with Tab.
    void typeDirectory(ui::MainWindow& form, const std::string& text) {
        // The focus has to be in the box first, as the Tab below applies the text by taking the
        // focus away.
        directoryBox(form)->setFocus();
        type(directoryBox(form), QString::fromStdString(text));
        QTest::keyClick(directoryBox(form), Qt::Key_Tab);
    }
    std::vector<std::string> listedFiles(ui::MainWindow& form) {
        const ui::FileList* files = findControl<ui::FileList>(form, "fileList");
        std::vector<std::string> names;
        for (std::size_t i = 0; i < files->listCount(); ++i)
            names.push_back(files->list(i));
        return names;
    }
    std::string sub() const { return (site / "sub").string(); }
};

TEST_F(location_controls, a_directory_change_moves_the_file_list_and_the_box) {
    ui::MainWindow& form = start();
    directories(form)->setPath(sub());
    EXPECT_EQ(directoryBox(form)->text().toStdString(), sub() + "/*.htm");
    EXPECT_FALSE(form.state().atDriveRoot);
    // The pattern in the box reads *.htm, yet a.html is listed as well and notes.txt is not. SetUp
    // writes b.htm first, so the order here is not that of writing.
    EXPECT_EQ(listedFiles(form), (std::vector<std::string>{"a.html", "b.htm"}));
    EXPECT_TRUE(findAction(form, "runAction")->isEnabled()) << "the box changed";

    directories(form)->setPath("/");
    EXPECT_EQ(directoryBox(form)->text(), "/*.htm") << "no second separator at the root";
    EXPECT_TRUE(form.state().atDriveRoot);
}

TEST_F(location_controls, leaving_the_box_unchanged_does_nothing) {
    for (const std::string& where : {site.str(), std::string("/")}) {
        ui::MainWindow& form = startActive();
        directories(form)->setPath(where);
        // Created after setPath, so the move made by the test itself is not counted.
        QSignalSpy moves(directories(form), &ui::DirectoryList::changed);
        const QString box = directoryBox(form)->text();
        directoryBox(form)->setFocus();
        QTest::keyClick(directoryBox(form), Qt::Key_Tab);
        EXPECT_EQ(moves.count(), 0) << where;
        EXPECT_EQ(directoryBox(form)->text(), box);
        window.reset();
    }
}

TEST_F(location_controls, a_typed_directory_applies_when_the_box_is_left) {
    environment.set("HOME", site.str());
    struct Case {
        std::string typed;
        std::string directory;
    };
    const std::vector<Case> cases{
        {sub(), sub()},       {sub() + "/*.htm", sub()},
        {sub() + "/", sub()}, {sub() + "/deeper/..", sub()},
        {"~/sub", sub()},     {"/*.htm", "/"},
    };
    for (const Case& c : cases) {
        ui::MainWindow& form = startActive();
        typeDirectory(form, c.typed);
        EXPECT_EQ(directories(form)->path(), c.directory) << c.typed;
        const std::string separator = c.directory == "/" ? "" : "/";
        EXPECT_EQ(directoryBox(form)->text().toStdString(), c.directory + separator + "*.htm")
            << c.typed;
        window.reset();
    }
}

TEST_F(location_controls, a_wrong_directory_is_refused_and_the_box_restored) {
    const std::string missing = (site / "missing").string();
    const std::vector<std::pair<std::string, std::string>> cases{
        {missing, ui::missingDirectoryMessage(missing)},
        {missing + "/*.htm", ui::missingDirectoryMessage(missing)},
        {"sub/deeper", ui::notAbsoluteMessage()},
        {(site / "top.htm").string(), ui::missingDirectoryMessage((site / "top.htm").string())},
    };
    for (const auto& [typed, message] : cases) {
        ui::MainWindow& form = startActive();
        const QString box = directoryBox(form)->text();
        dialogs.expectMessage(message, Buttons::Ok, Answer::Ok);
        typeDirectory(form, typed);
        EXPECT_EQ(directories(form)->path(), site.str()) << typed;
        EXPECT_EQ(directoryBox(form)->text(), box) << typed;
        window.reset();
    }
}

// Without a separator the text sub moves nothing and stays in the box, whereas sub/deeper in the
// test above is refused and replaced.
TEST_F(location_controls, a_text_without_separator_is_kept_and_not_applied) {
    ui::MainWindow& form = startActive();
    typeDirectory(form, "sub");
    EXPECT_EQ(directories(form)->path(), site.str());
    EXPECT_EQ(directoryBox(form)->text(), "sub");
}

TEST_F(location_controls, choosing_a_volume_goes_to_its_current_directory) {
    const std::string volume = (site / "sub").string();
    // Two mounts: the root becomes entry 0 of the drive list and sub entry 1. The start directory
    // site lies on the first, so choosing entry 1 is a real change.
    writeFile(temp / "mountinfo", "21 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                  "22 21 8:2 / " +
                                      volume + " rw - ext4 /dev/sdb1 rw\n");
    ui::MainWindow& form = start((temp / "mountinfo").string());
    ASSERT_EQ(drives(form)->count(), 2);

    drives(form)->setCurrentIndex(1); // what picking the volume in the list does
    EXPECT_EQ(directories(form)->path(), volume) << "a volume not yet visited: its mount point";
    EXPECT_EQ(directoryBox(form)->text().toStdString(), volume + "/*.htm");
    EXPECT_EQ(listedFiles(form), (std::vector<std::string>{"a.html", "b.htm"}));

    // Moves within volume 1 before leaving it, so that coming back can tell the last visited
    // directory from the mount point.
    directories(form)->setPath(volume + "/deeper");
    drives(form)->setCurrentIndex(0);
    EXPECT_EQ(directories(form)->path(), site.str()) << "the start volume's current directory";
    EXPECT_EQ(listedFiles(form), (std::vector<std::string>{"top.htm"}));
    drives(form)->setCurrentIndex(1);
    EXPECT_EQ(directories(form)->path(), volume + "/deeper") << "the last directory visited there";
}

TEST_F(location_controls, the_action_rewrites_the_chosen_directory) {
    ui::MainWindow& form = startActive();
    typeDirectory(form, sub());
    type(findBox(form, "searchBox"), "old");
    type(findBox(form, "replaceBox"), "new");
    dialogs.expectMessage(messages::passReport(3), Buttons::Ok, Answer::Ok);
    findAction(form, "runAction")->trigger();
    EXPECT_EQ(readFile(site / "sub" / "b.htm"), "new new\n");
    EXPECT_EQ(readFile(site / "sub" / "a.html"), "new\r\n");
    EXPECT_EQ(readFile(site / "top.htm"), "old\n");
}

// trigger() does not take the focus from the box, so the run itself has to apply the typed sub
// before it looks for pages. Otherwise top.htm in site would be rewritten instead.
TEST_F(location_controls, the_action_first_applies_a_typed_directory) {
    ui::MainWindow& form = startActive();
    type(findBox(form, "searchBox"), "old");
    type(findBox(form, "replaceBox"), "new");
    directoryBox(form)->setFocus();
    type(directoryBox(form), QString::fromStdString(sub()));
    dialogs.expectMessage(messages::passReport(3), Buttons::Ok, Answer::Ok);
    findAction(form, "runAction")->trigger(); // straight from the box, without leaving it
    EXPECT_EQ(directories(form)->path(), sub());
    EXPECT_EQ(readFile(site / "top.htm"), "old\n");
    EXPECT_EQ(readFile(site / "sub" / "b.htm"), "new new\n");
}

} // namespace
} // namespace wendrix::testing
