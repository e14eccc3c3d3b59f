/*
 * Drives the credits menu of a real main window and checks where each item leads: to a scripted
 * message box, or to an address handed to an external opener. That opener is a shell script in a
 * temporary directory that makes up the whole PATH, and it leaves its arguments in a file there. A
 * test that expects an address installs the script first, triggers the action and then waits for
 * the file. Without the script, the same action has to end in a failure message.
 */
#include "WindowFixture.h"

#include "info/ProgramInfo.h"
#include "wendrix/web/Credits.h"
#include "wendrix/web/OpenInBrowser.h"

#include <QAction>
#include <chrono>
#include <thread>

namespace wendrix::testing {
namespace {

// Runs the credits menu with PATH and the desktop's browser settings pointed at a
// fixture, so that the URL opener the window finds is a script of the test's own.
class credits_menu : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        environment.unset("BROWSER");
        // Nothing here creates bin/empty, so the four variables name a place without any desktop
        // settings.
        const std::string empty = (bin / "empty").string();
        for (const char* name :
             {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"})
            environment.set(name, empty);
        environment.set("PATH", bin.str());
    }
    void installOpener() {
        const auto script = bin / "xdg-open";
        // PATH holds only bin, hence /bin/mv in full. The text goes to opened.part and is renamed
        // when complete, so whoever sees opened never reads half an address.
        writeFile(script, "#!/bin/sh\nprintf '%s' \"$*\" > \"" + (bin / "opened.part").string() +
                              "\"\n/bin/mv \"" + (bin / "opened.part").string() + "\" \"" +
                              (bin / "opened").string() + "\"\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }
    // The opener runs detached; give it a few seconds to leave its trace.
    std::string waitForOpened() {
        // At most 100 pauses of 50 ms, so five seconds.
        for (int i = 0; i < 100 && !std::filesystem::exists(bin / "opened"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return readFile(bin / "opened");
    }

    TempDir bin;
};

TEST_F(credits_menu, about_box_shows_five_lines_split_by_a_lone_cr) {
    ui::MainWindow& form = start();
    const std::string about = web::aboutText("\r");
    // rfind from position 0 can match only there, which makes this a test of the beginning.
    EXPECT_EQ(about.rfind("TORVEL Dururavivo\r", 0), 0u);
    EXPECT_TRUE(
        about.ends_with("\rversion:  v" + std::string(programVersion) + " \r\r* free software *"));
    dialogs.expectMessage(about, Buttons::Ok, Answer::Ok);
    findAction(form, "aboutAction")->trigger();
}

TEST_F(credits_menu, http_hands_the_home_page_to_the_url_opener) {
    installOpener();
    ui::MainWindow& form = start();
    findAction(form, "homePageAction")->trigger();
    EXPECT_EQ(waitForOpened(), web::homePageAddress());
    EXPECT_TRUE(web::homePageAddress().ends_with("/TORVEL"));
}

TEST_F(credits_menu, upgrade_hands_the_download_to_the_url_opener) {
    installOpener();
    ui::MainWindow& form = start();
    findAction(form, "upgradeAction")->trigger();
    EXPECT_EQ(waitForOpened(), web::downloadAddress());
}

// No installOpener here: PATH leads to an empty directory.
TEST_F(credits_menu, without_opener_or_browser_the_failure_is_told_once) {
    ui::MainWindow& form = start();
    dialogs.expectMessage(web::browserFailureMessage(), Buttons::Ok, Answer::Ok);
    findAction(form, "homePageAction")->trigger();
}

TEST_F(credits_menu, hidden_mail_item_does_nothing) {
    ui::MainWindow& form = start();
    EXPECT_FALSE(findAction(form, "mailAction")->isVisible());
    findAction(form, "mailAction")->trigger(); // the scripted dialogs fail the test on any question
    EXPECT_TRUE(dialogs.shown().empty());
}

} // namespace
} // namespace wendrix::testing
