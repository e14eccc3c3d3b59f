/*
 * Checks where the manual is looked for and what F1 does with it. The lookup tests lay out small
 * trees in temporary directories and compare the path that comes back. The F1 tests use the real
 * manual beside the test program: one catches the address with a URL handler of its own, the other
 * leaves no program to open it and expects a message with its path.
 */
#include "WindowFixture.h"

#include "info/ProgramInfo.h"
#include "wendrix/ui/HelpFile.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QTest>
#include <QUrl>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

// The installed copy is written under the joined path but expected in normal form, since the
// comparison is between strings and dot-dot steps have to be resolved.
TEST(help_file, beside_the_program_first_then_where_it_is_installed) {
    const std::string name(helpFileName);
    const fs::path installed = fs::path("bin") / std::string(installedHelpDirectory) / name;
    const struct {
        std::vector<fs::path> present;
        std::string found; // under the tree; empty for none
    } cases[] = {
        {{"bin/" + name, installed}, "bin/" + name},
        {{installed}, installed.lexically_normal().string()},
        {{}, ""},
        {{"bin/other.html", "share/" + name}, ""},
    };
    for (const auto& c : cases) {
        TempDir tree;
        // Made even for the case without files, so that the search starts from a directory that
        // exists.
        fs::create_directories(tree / "bin");
        for (const fs::path& file : c.present)
            writeFile(tree.path() / file, "<html></html>\n");
        const QString found = ui::findHelpFile(QString::fromStdString((tree / "bin").string()));
        // No result is compared as an empty string by itself, because tree / "" would give the
        // tree's path with a slash.
        EXPECT_EQ(found.toStdString(), c.found.empty() ? "" : (tree / c.found).string())
            << c.present.size() << " files";
    }
}

TEST(help_file, a_directory_of_the_name_is_no_manual) {
    TempDir tree;
    fs::create_directories(tree / std::string(helpFileName));
    EXPECT_TRUE(ui::findHelpFile(QString::fromStdString(tree.str())).isEmpty());
}

// Catches what the window hands to the desktop's opener.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> urls;
public slots:
    // setUrlHandler finds this slot by its name, given as the text "open", so the two have to
    // change together.
    void open(const QUrl& url) { urls.push_back(url); }
};

using help_key = WindowFixture;

TEST_F(help_key, f1_opens_the_manual_built_beside_the_program) {
    const QString manual =
        QCoreApplication::applicationDirPath() + '/' + QString::fromUtf8(helpFileName);
    ASSERT_TRUE(QFileInfo(manual).isFile()) << "the build puts the manual beside the tests";
    OpenedUrls opened;
    QDesktopServices::setUrlHandler("file", &opened, "open");
    ui::MainWindow& form = start();
    form.activateWindow();
    // Qt matches a window's shortcuts only while that window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(findBox(form, "searchBox"), Qt::Key_F1);
    // The handler is registered for the whole process; left in place, it would also take the
    // manual from later tests.
    QDesktopServices::unsetUrlHandler("file");
    // Comparing whole vectors also proves that one key press opens the manual once.
    EXPECT_EQ(opened.urls, std::vector<QUrl>{QUrl::fromLocalFile(manual)});
    EXPECT_NE(readFile(manual.toStdString()).find("wendrix-cli --undo"), std::string::npos);
}

// With no program on PATH to open it, F1 says where the manual is instead of nothing.
TEST_F(help_key, f1_without_an_opener_names_the_manual) {
    const QString manual =
        QCoreApplication::applicationDirPath() + '/' + QString::fromUtf8(helpFileName);
    TempDir emptyPath;
    // No URL handler is set here, so opening goes to the desktop's own means, which find no
    // program in this directory.
    environment.set("PATH", emptyPath.str());
    environment.set("BROWSER", "");
    dialogs.expectMessage(ui::manualNotOpenedMessage(manual.toStdString()), Buttons::Ok,
                          Answer::Ok);
    ui::MainWindow& form = start();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(findBox(form, "searchBox"), Qt::Key_F1);
}

} // namespace
} // namespace wendrix::testing

#include "help_test.moc"
