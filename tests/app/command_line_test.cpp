/*
 * Checks how readCommandLine turns arguments into a StartRequest: a usable directory, or none,
 * gives an Open request with a resolved path, and anything else gives a usage error with its full
 * text. Each case runs inside a fresh temporary directory, since relative arguments are resolved
 * against the working directory.
 */
#include "wendrix/app/CommandLine.h"

#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace wendrix::app {
namespace {

namespace fs = std::filesystem;
using Kind = StartRequest::Kind;
using wendrix::testing::TempDir;

// Works in a directory of its own, with a file and a link to a directory in it.
class window_command_line : public ::testing::Test {
protected:
    void SetUp() override {
        previous = fs::current_path();
        fs::create_directories(site / "sub");
        wendrix::testing::writeFile(site / "page.htm", "x\n");
        fs::create_directory_symlink(site / "sub", site / "link");
        fs::current_path(site.path());
    }
    // Runs before the members are destroyed, so the process has left site by the time TempDir
    // goes.
    void TearDown() override { fs::current_path(previous); }

    static StartRequest read(QStringList arguments) {
        // The program name comes first, as in argv, so the cases list only what a user types.
        arguments.prepend("wendrix");
        return readCommandLine(arguments);
    }

    TempDir site;
    fs::path previous;
};

TEST_F(window_command_line, a_directory_is_taken_as_if_the_program_were_started_there) {
    // The link and the trailing slash must both resolve to this one canonical path.
    const std::string sub = fs::canonical(site / "sub").string();
    const struct {
        QStringList arguments;
        std::string directory;
    } cases[] = {
        {{}, fs::current_path().string()},
        {{"sub"}, sub},
        {{"./sub/"}, sub},
        {{"link"}, sub},
        {{QString::fromStdString(sub)}, sub},
        {{"--", "sub"}, sub},
    };
    for (const auto& c : cases) {
        const StartRequest request = read(c.arguments);
        EXPECT_EQ(request.kind, Kind::Open) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(request.directory, c.directory) << c.arguments.join(' ').toStdString();
    }
}

TEST_F(window_command_line, unknown_options_and_unusable_directories_are_usage_errors) {
    const struct {
        QStringList arguments;
        const char* reason;
    } cases[] = {
        {{"--bogus"}, "Unknown option 'bogus'."},
        {{"-x", "sub"}, "Unknown option 'x'."},
        {{"no-such-directory"}, "not a directory: no-such-directory"},
        {{"page.htm"}, "not a directory: page.htm"},
        {{"sub", "sub"}, "only one directory can be given"},
    };
    for (const auto& c : cases) {
        const StartRequest request = read(c.arguments);
        EXPECT_EQ(request.kind, Kind::UsageError) << c.reason;
        // The whole text is compared, so the prefix, the reason and the closing hint are all fixed
        // here.
        EXPECT_EQ(request.text.toStdString(), std::string("wendrix: ") + c.reason +
                                                  "\nTry 'wendrix --help' for more information.\n");
    }
}

} // namespace
} // namespace wendrix::app
