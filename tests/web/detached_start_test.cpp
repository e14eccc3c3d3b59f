#include "wendrix/web/DesktopRegistry.h"
#include "wendrix/web/DetachedStarter.h"
#include "wendrix/web/OpenInBrowser.h"
#include "wendrix/web/UrlOpenerLink.h"

#include "FakeBrowserServices.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

namespace wendrix::web {
namespace {

namespace fs = std::filesystem;
using Arguments = std::vector<std::string>;
using wendrix::testing::TempDir;

// Blanks, quotes, a semicolon and shell characters, but no comma: the link item
// ends the address at its first comma.
const std::string address = "http://host/a b;c\"d'e $(x) `y` & z";

// A program that writes its argument count and arguments, one a line, beside itself,
// and renames the record into place so that it is never seen half written.
class recorded_start : public ::testing::Test {
protected:
    void SetUp() override {
        writeExecutable(recorder, "#!/bin/sh\n"
                                  "out=\"$(dirname \"$0\")/arguments\"\n"
                                  "printf '%s\\n' \"$#\" \"$@\" > \"$out.part\" && "
                                  "mv \"$out.part\" \"$out\"\n");
    }
    static void writeExecutable(const fs::path& path, const std::string& text) {
        wendrix::testing::writeFile(path, text);
        fs::permissions(path,
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    }
    // The recorded arguments, waited for a few seconds at most.
    Arguments recordedArguments() {
        const fs::path record = dir / "arguments";
        for (int tries = 0; tries < 500 && !fs::exists(record); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::istringstream lines(wendrix::testing::readFile(record));
        Arguments arguments;
        for (std::string line; std::getline(lines, line);)
            arguments.push_back(line);
        if (arguments.empty() || arguments.front() != std::to_string(arguments.size() - 1))
            ADD_FAILURE() << "no complete record of the arguments";
        else
            arguments.erase(arguments.begin());
        return arguments;
    }

    TempDir dir;
    const fs::path recorder = dir / "recorder";
};

TEST_F(recorded_start, starter_passes_the_address_as_one_argument_and_leaves_no_child) {
    DetachedStarter().start("'" + recorder.native() + "' --new-window %u", address);
    EXPECT_EQ(recordedArguments(), (Arguments{"--new-window", address}));
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD) << "a started program is still our child";
}

TEST_F(recorded_start, starter_reports_what_it_cannot_start) {
    writeExecutable(dir / "no-interpreter", "#!/wendrix/no/such/interpreter\n");
    wendrix::testing::writeFile(dir / "not-executable", "#!/bin/sh\n");
    fs::permissions(dir / "not-executable", fs::perms::owner_read | fs::perms::owner_write);
    for (const std::string& line :
         {std::string(), std::string("  "), std::string("wendrix-no-such-program %u"),
          (dir / "no-interpreter").string(), (dir / "not-executable").string(), dir.str()}) {
        const auto number = testing::thrownNumber([&] { DetachedStarter().start(line, address); });
        EXPECT_EQ(number, errorFileNotFound) << '"' << line << '"';
    }
}

TEST_F(recorded_start, opener_link_hands_the_address_to_the_opener) {
    UrlOpenerLink link(recorder.string());
    link.setLinkTopic("FIREFOX|WWW_OpenURL");
    link.setLinkItem(address + ",,-1");
    link.setLinkMode(manualLinkMode);
    link.linkRequest();
    EXPECT_EQ(recordedArguments(), Arguments{address});
}

TEST(opener_link, without_opener_no_server_answers) {
    UrlOpenerLink link("wendrix-no-such-opener");
    link.setLinkItem(address + ",,-1");
    EXPECT_EQ(testing::thrownNumber([&] { link.setLinkMode(manualLinkMode); }),
              errorNoServerAnswered);
    const auto requestError = testing::thrownNumber([&] { link.linkRequest(); });
    ASSERT_TRUE(requestError.has_value());
    EXPECT_NE(*requestError, errorNoServerAnswered);
}

// With no opener the browser of BROWSER is started with the address, whether the entry gives
// it a place or names the browser alone: the user sees the page, and no message of a failure
// that did not happen.
TEST_F(recorded_start, hand_off_without_opener_starts_the_browser_with_the_address) {
    const std::string browser = "'" + recorder.native() + "'";
    const struct {
        std::string variable;
        Arguments started;
    } cases[] = {
        {browser + " %u", {address}},
        {browser, {address}},
        {browser + " --new-window", {"--new-window", address}},
    };
    for (const auto& c : cases) {
        fs::remove(dir / "arguments");
        wendrix::testing::ScopedEnvironment environment;
        environment.set("BROWSER", c.variable);
        DesktopRegistry registry;
        DetachedStarter starter;
        UrlOpenerLink link("wendrix-no-such-opener");
        testing::Log log;
        testing::FakeMessages messages(log);
        BrowserServices services{registry, starter, link, messages};

        OpenInBrowser(address, services);
        EXPECT_EQ(recordedArguments(), c.started) << c.variable;
        EXPECT_EQ(log, testing::Log{}) << c.variable;
    }
}

} // namespace
} // namespace wendrix::web
