/*
 * Tests the file list, the directory list and the repaint throttle as separate objects, without
 * the main window. The two list fixtures fill a temporary directory with awkward entries, such as
 * hidden names, links, dead links and a name that is not UTF-8, and the tests compare what the
 * lists return byte for byte. A list is given a directory, reads it within that call and can be
 * asked for the result at once. The directory list also keeps a current path, reports its moves
 * through a signal and remembers the last directory on each volume.
 */
#include "support/TempDir.h"
#include "wendrix/ui/DirectoryList.h"
#include "wendrix/ui/FileList.h"
#include "wendrix/ui/RepaintThrottle.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

const std::string latin1Name = "caf\xe9"; // not valid UTF-8: must come back as the same bytes

std::vector<std::string> listed(const ui::FileList& list) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.listCount(); ++i)
        names.push_back(list.list(i));
    return names;
}

// The entries are full paths and cover the sub-directories alone; the ancestors, which also have
// rows on the screen, are not part of listCount().
std::vector<std::string> listed(const ui::DirectoryList& list) {
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < list.listCount(); ++i)
        paths.push_back(list.list(i));
    return paths;
}

// The names try the edges of the pattern match: upper case, .html, .htmx, an extension in the
// middle, a space, none at all and a hidden file.
class file_list : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"a.htm", "B.HTM", "c.html", "d.HTML", "e.htmx", "f.txt",
                                 "x.htm.bak", "my page.htm", "noext", ".hidden.htm"})
            writeFile(dir / name, "<p>\n");
        writeFile(dir / (latin1Name + ".htm"), "<p>\n");
        // A directory with a page's name, which has to be told apart by its kind and not by its
        // extension.
        fs::create_directories(dir / "sub.htm");
        // The link to a file is listed like a file. The link to a directory and the one that leads
        // nowhere are not.
        fs::create_symlink(dir / "a.htm", dir / "link.htm");
        fs::create_symlink(dir / "sub.htm", dir / "dirlink.htm");
        fs::create_symlink(dir / "missing", dir / "dead.htm");
    }
    TempDir dir;
};

// Matching ignores case, and *.htm takes .html as well but not .htmx. *.* also takes noext, which
// has no dot. Hidden names stay out of both. Order goes by byte value, so B.HTM comes before
// a.htm.
TEST_F(file_list, lists_matching_regular_files_in_byte_order) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {"*.htm",
         {"B.HTM", "a.htm", "c.html", latin1Name + ".htm", "d.HTML", "link.htm", "my page.htm"}},
        {"*.*",
         {"B.HTM", "a.htm", "c.html", latin1Name + ".htm", "d.HTML", "e.htmx", "f.txt", "link.htm",
          "my page.htm", "noext", "x.htm.bak"}},
    };
    for (const auto& [pattern, names] : cases) {
        ui::FileList files;
        files.setPattern(pattern);
        files.setFileName(dir.str());
        EXPECT_EQ(listed(files), names) << pattern;
        // A shorter list would make item(6) a null pointer, so this has to stop the test. Both
        // expected lists have at least seven names.
        ASSERT_EQ(files.count(), static_cast<int>(names.size())) << "rows on the screen";
        // The row shows the name decoded for display, while list() returned the file system's own
        // bytes.
        EXPECT_EQ(files.item(6)->text(), QFile::decodeName(QByteArray::fromStdString(names[6])));
    }
}

TEST_F(file_list, follows_the_directory_and_the_pattern) {
    ui::FileList files;
    EXPECT_EQ(files.pattern(), "*.*");
    files.setFileName(dir.str());
    // The pattern is set after the directory here, the reverse of the test above; both orders have
    // to give the same kind of listing.
    files.setPattern("*.txt");
    EXPECT_EQ(listed(files), std::vector<std::string>{"f.txt"}) << "a new pattern re-reads";

    writeFile(dir / "other" / "z.txt", "");
    files.setFileName((dir / "other").string());
    EXPECT_EQ(listed(files), std::vector<std::string>{"z.txt"}) << "nothing of the last one";
    // The list held z.txt until now, so zero shows that a failed read also clears the old names.
    files.setFileName((dir / "f.txt").string());
    EXPECT_EQ(files.listCount(), 0u) << "a file is no directory";
    files.setFileName((dir / "vanished").string());
    EXPECT_EQ(files.listCount(), 0u);
    EXPECT_EQ(files.count(), 0);
}

TEST_F(file_list, select_highlights_the_file_at_work) {
    ui::FileList files;
    files.setPattern("*.htm");
    files.setFileName(dir.str());
    files.show();
    // Seven names match the pattern, so row 3 exists and row 99 does not.
    files.select(3);
    EXPECT_EQ(files.currentRow(), 3);
    files.select(99); // past the end: nothing to highlight, nothing breaks
    EXPECT_EQ(files.currentRow(), 3);
}

class directory_list : public ::testing::Test {
protected:
    void SetUp() override {
        // Every directory gets one child, so a move into any of them lists exactly one entry.
        for (const std::string& name :
             std::vector<std::string>{"beta", "Alpha", "gamma dir", ".hidden", latin1Name})
            fs::create_directories(dir / name / "inner");
        writeFile(dir / "page.htm", "");
        fs::create_directory_symlink(dir / "beta", dir / "link-to-beta");
        fs::create_symlink(dir / "page.htm", dir / "link-to-page");
        fs::create_directory_symlink(dir / "missing", dir / "dead-link");
    }
    std::string at(const std::string& name) const { return (dir / name).string(); }
    TempDir dir;
};

// Four of the eight entries remain. .hidden is left out, link-to-page leads to a file and
// dead-link leads nowhere. Capital A sorts before the small letters.
TEST_F(directory_list, lists_visible_subdirectories_in_byte_order) {
    ui::DirectoryList directories;
    directories.setPath(dir.str());
    EXPECT_EQ(directories.path(), dir.str());
    // link-to-beta leads to beta, which is listed once, under its first name.
    EXPECT_EQ(listed(directories),
              (std::vector<std::string>{at("Alpha"), at("beta"), at(latin1Name), at("gamma dir")}));

    directories.setPath(at("link-to-beta"));
    EXPECT_EQ(directories.path(), at("link-to-beta")) << "the way the user went, not the target";
    EXPECT_EQ(listed(directories), std::vector<std::string>{at("link-to-beta/inner")});
}

// The rows run from the root down to the current directory, one for each path component, followed
// by its children. For a path /x/beta they would be /, x, beta, inner.
TEST_F(directory_list, shows_the_ancestors_then_the_subdirectories) {
    ui::DirectoryList directories;
    directories.setPath(at("beta"));
    std::vector<QString> expected{"/"};
    // relative_path() drops the leading slash, which is already in the list as the first row.
    for (const auto& component : fs::path(at("beta")).relative_path())
        expected.push_back(QString::fromStdString(component.string()));
    expected.push_back("inner");

    std::vector<QString> rows;
    for (int row = 0; row < directories.count(); ++row)
        rows.push_back(directories.item(row)->text());
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(directories.currentItem()->text(), "beta") << "the current directory";

    // The index counts sub-directories only, so 0 is inner and not the row of the root.
    directories.setListIndex(0);
    EXPECT_EQ(directories.currentItem()->text(), "inner");
}

// A file, a missing name and a dead link are all accepted as the path; the failure shows only as
// an empty list.
TEST_F(directory_list, a_directory_that_cannot_be_read_lists_nothing) {
    ui::DirectoryList directories;
    for (const std::string& path : std::vector{at("page.htm"), at("vanished"), at("dead-link")}) {
        directories.setPath(path);
        EXPECT_EQ(directories.path(), path);
        EXPECT_EQ(directories.listCount(), 0u) << path;
    }
}

// The paths need not exist, since only the text is worked on. A relative path is joined to the
// current one, so ../x from /a/b becomes /a/x, and a .. at the root stays there.
TEST_F(directory_list, normalises_the_path_it_is_given) {
    struct Case {
        std::string from;
        std::string given;
        std::string path;
    };
    const std::vector<Case> cases{
        {"/", "/", "/"},           {"/", "//", "/"},           {"/", "/a//b/", "/a/b"},
        {"/", "/a/./b/.", "/a/b"}, {"/", "/a/b/../c", "/a/c"}, {"/", "/..", "/"},
        {"/", "/a/../..", "/"},    {"/a/b", "c", "/a/b/c"},    {"/a/b", "../x", "/a/x"},
        {"/a/b", ".", "/a/b"},
    };
    ui::DirectoryList directories;
    for (const Case& c : cases) {
        // Sets the starting point against which the second call resolves a relative path.
        directories.setPath(c.from);
        directories.setPath(c.given);
        EXPECT_EQ(directories.path(), c.path) << c.given << " from " << c.from;
    }
}

TEST_F(directory_list, reports_each_move_once_before_set_path_returns) {
    ui::DirectoryList directories;
    std::vector<std::string> seen;
    // Each record joins the path and the count as they are when the signal arrives, so it also
    // shows that both were updated before it was sent.
    QObject::connect(&directories, &ui::DirectoryList::changed, [&] {
        seen.push_back(directories.path() + " " + std::to_string(directories.listCount()));
    });
    directories.setPath(dir.str());
    // The 4 are Alpha, beta, the name with the byte e9 and gamma dir. No event loop runs in
    // between, so the signal must have come from inside setPath.
    EXPECT_EQ(seen, std::vector<std::string>{dir.str() + " 4"});
    directories.setPath(at("beta"));
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen.back(), at("beta") + " 1") << "already moved when it reports";

    // Adds a second child beside inner, which the list can learn of only by reading the directory
    // again.
    fs::create_directory(at("beta/second"));
    directories.refresh();
    EXPECT_EQ(directories.listCount(), 2u);
    EXPECT_EQ(seen.size(), 2u) << "a refresh is no move";
}

TEST_F(directory_list, a_double_click_on_any_row_goes_there) {
    ui::DirectoryList directories;
    directories.resize(300, 600);
    directories.show();
    // The rows need a laid-out window before their rectangles can be used to aim the mouse.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&directories));
    directories.setPath(at("beta"));
    QSignalSpy changes(&directories, &ui::DirectoryList::changed);

    const auto doubleClick = [&](const QString& text) {
        const QList<QListWidgetItem*> found = directories.findItems(text, Qt::MatchExactly);
        // A text found on two rows would make the target unclear. The assertion leaves only the
        // lambda, not the whole test.
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        const QRect rect = directories.visualItemRect(found.front());
        // Qt's item views report a double click only on the row that was last pressed, so a plain
        // click comes first. The events go to the viewport because the row rectangles are in its
        // coordinates.
        QTest::mouseClick(directories.viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(directories.viewport(), Qt::LeftButton, {}, rect.center());
    };
    doubleClick("inner");
    EXPECT_EQ(directories.path(), at("beta/inner"));
    // From beta/inner this goes up two levels in one step, by the row of an ancestor.
    doubleClick(QString::fromStdString(dir.path().filename().string()));
    EXPECT_EQ(directories.path(), dir.str());
    doubleClick("/");
    EXPECT_EQ(directories.path(), "/");
    EXPECT_GT(directories.listCount(), 0u) << "the root has sub-directories";
    EXPECT_EQ(changes.count(), 3);
}

TEST_F(directory_list, go_to_drive_returns_to_the_last_directory_of_that_volume) {
    ui::DirectoryList directories;
    // Paths below the temporary directory lie under both mount points; the longer one decides, so
    // they belong to the second volume.
    directories.setVolumes({{"/"}, {dir.str()}}); // the temporary tree as a volume of its own
    directories.goToDrive(dir.str());
    EXPECT_EQ(directories.path(), dir.str()) << "not visited yet: its mount point";

    directories.setPath(at("beta/inner"));
    // Leaving for the root makes the next call depend on what was remembered for the other volume.
    directories.setPath("/");
    directories.goToDrive(dir.str());
    EXPECT_EQ(directories.path(), at("beta/inner"));
    directories.goToDrive("/");
    EXPECT_EQ(directories.path(), "/");

    // Made without a child, so that fs::remove, which deletes only empty directories, can take it
    // away again.
    fs::create_directory(at("gone"));
    directories.setPath(at("gone"));
    directories.setPath("/");
    fs::remove(at("gone"));
    directories.goToDrive(dir.str());
    EXPECT_EQ(directories.path(), dir.str()) << "a removed directory is not gone back to";
}

// Counts real paint events, so calls that the throttle swallows leave no trace in it.
class PaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(repaint_throttle, paints_at_once_then_at_most_once_per_interval) {
    PaintCounter widget;
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    // Showing the window has already painted it, and those paints must not count.
    widget.paints = 0;
    ui::RepaintThrottle throttle(50);
    QElapsedTimer clock;
    clock.start();
    throttle.repaint(widget);
    EXPECT_EQ(widget.paints, 1) << "the first move shows at once";
    for (int i = 0; i < 2000; ++i)
        throttle.repaint(widget);
    // The first paint is free, and after it one more is allowed for each full 50 ms: 120 ms on the
    // clock allow 1 + 2 = 3. The clock was started before the first repaint, so it never shows
    // less time than the throttle has seen.
    EXPECT_LE(widget.paints, 1 + clock.elapsed() / 50);
}

} // namespace
} // namespace wendrix::testing
