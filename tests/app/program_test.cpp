// The installed program as a user meets it on the command line, started as a process.
#include "info/ProgramInfo.h"
#include "wendrix/app/WindowSystem.h"

#include "support/TempDir.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>
#include <gtest/gtest.h>

namespace wendrix::app {
namespace {

using wendrix::testing::TempDir;

// The status stays -1 when the program did not finish, which no expected exit status equals.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// A terminal with no display unless the case adds one.
QProcessEnvironment terminal(const QStringList& settings) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removed first, so that a test run from a desktop session does not hand its own display to
    // the program.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    // Only the first equals sign splits, and "DISPLAY=" sets the variable to an empty value, which
    // is a different case from leaving it unset.
    for (const QString& setting : settings)
        environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
    return environment;
}

// Starts the executable, waits for its end and returns its exit status with both output streams.
// The settings are added to an environment without a display, so a case that needs one has to name
// it.
Outcome run(const QStringList& arguments, const QStringList& settings = {},
            const QString& executable = WENDRIX_PROGRAM) {
    QProcess program;
    program.setProcessEnvironment(terminal(settings));
    program.start(executable, arguments);
    // False after 30 seconds or when the program could not be started. The process is killed and
    // waited for, so none is left running behind the failed test.
    if (!program.waitForFinished(30000)) {
        program.kill();
        program.waitForFinished();
        ADD_FAILURE() << "wendrix " << arguments.join(' ').toStdString() << " did not end";
        return {};
    }
    // A crash is moved above 128, as shells do: exit code 6 from an abort becomes 134 and cannot
    // pass for an expected 0 or 2.
    if (program.exitStatus() != QProcess::NormalExit)
        return {128 + program.exitCode(), {}, program.readAllStandardError().toStdString()};
    return {program.exitCode(), program.readAllStandardOutput().toStdString(),
            program.readAllStandardError().toStdString()};
}

TEST(program, prints_help_and_version_without_a_display) {
    const std::string version = "wendrix " + std::string(programVersion) + "\n";
    // The second setting gives Qt a usable platform, to show that the answers are the same with
    // and without one.
    for (const QStringList& settings : {QStringList{}, QStringList{"QT_QPA_PLATFORM=offscreen"}}) {
        for (const char* option : {"--version", "-v"}) {
            const Outcome outcome = run({option}, settings);
            EXPECT_EQ(outcome.status, 0) << option;
            EXPECT_EQ(outcome.out, version) << option;
        }
        const Outcome help = run({"--help"}, settings);
        EXPECT_EQ(help.status, 0);
        for (const char* part : {"[options] [directory]", "--version", "wendrix-cli"})
            EXPECT_NE(help.out.find(part), std::string::npos) << part << " in:\n" << help.out;
    }
}

// Started in a directory since removed: one message instead of an abort, and a directory
// named by its absolute path still reaches the window's start (here: no display).
TEST(program, a_removed_working_directory_is_told_not_aborted_on) {
    TempDir dir;
    const QString gone = QString::fromStdString((dir / "gone").string());
    const QString absolute = QString::fromStdString(dir.str());
    const auto inGone = [&](const QStringList& arguments) {
        // The shell takes the program as $0 and the doomed directory as $1; after the shift, "$@"
        // holds just the arguments under test. exec replaces the shell, so the status and output
        // are the program's own. Since rmdir removes the directory each time, the next call can
        // create it again.
        return run(QStringList{"-c",
                               "mkdir \"$1\" && cd \"$1\" && rmdir \"$1\" && shift && "
                               "exec \"$0\" \"$@\"",
                               WENDRIX_PROGRAM, gone} +
                       arguments,
                   {}, "/bin/sh");
    };
    // Both cases need the working directory: no argument means starting there, and "sub" is
    // relative to it.
    for (const QStringList& arguments : {QStringList{}, QStringList{"sub"}}) {
        const Outcome outcome = inGone(arguments);
        EXPECT_EQ(outcome.status, 2) << arguments.join(' ').toStdString() << outcome.err;
        EXPECT_NE(outcome.err.find("the working directory no longer exists"), std::string::npos)
            << outcome.err;
    }
    // Getting as far as the missing display proves that the absolute path was accepted.
    const Outcome carriedOn = inGone({absolute});
    EXPECT_EQ(carriedOn.status, noDisplayStatus) << carriedOn.err;
    EXPECT_EQ(carriedOn.err, noDisplayMessage);
}

TEST(program, usage_errors_leave_with_2_before_any_window) {
    TempDir dir;
    wendrix::testing::writeFile(dir / "page.htm", "x\n");
    const QString existing = QString::fromStdString(dir.str());
    for (const QStringList& arguments :
         {QStringList{"--bogus"}, QStringList{"--bogus", existing}, QStringList{existing, existing},
          QStringList{existing + "/no-such-directory"}, QStringList{existing + "/page.htm"}}) {
        // With a display the error must come before the window: offscreen would open one.
        for (const QStringList& settings :
             {QStringList{}, QStringList{"QT_QPA_PLATFORM=offscreen"}}) {
            const Outcome outcome = run(arguments, settings);
            EXPECT_EQ(outcome.status, 2) << arguments.join(' ').toStdString();
            EXPECT_EQ(outcome.out, "");
            // Qt may warn first, of a missing runtime directory for instance.
            EXPECT_NE(outcome.err.find("wendrix: "), std::string::npos) << outcome.err;
            // Only the start and end of the message are looked for, because other lines may come
            // before it.
            EXPECT_TRUE(outcome.err.ends_with("Try 'wendrix --help' for more information.\n"))
                << outcome.err;
        }
    }
}

TEST(program, without_a_display_says_so_in_one_line_and_leaves_with_1) {
    TempDir dir;
    const QString existing = QString::fromStdString(dir.str());
    // Besides no setting at all, these are an empty DISPLAY, xcb with no DISPLAY, and wayland with
    // only an X display named, which does not serve it.
    for (const QStringList& settings :
         {QStringList{}, QStringList{"DISPLAY="}, QStringList{"QT_QPA_PLATFORM=xcb"},
          QStringList{"QT_QPA_PLATFORM=wayland", "DISPLAY=:0"}}) {
        for (const QStringList& arguments : {QStringList{}, QStringList{existing}}) {
            const Outcome outcome = run(arguments, settings);
            EXPECT_EQ(outcome.status, noDisplayStatus) << settings.join(' ').toStdString();
            // Exact equality: a single extra line from Qt would fail this.
            EXPECT_EQ(outcome.err, noDisplayMessage) << settings.join(' ').toStdString();
        }
    }
}

// A display that is named but cannot be reached is found out only by Qt itself.
TEST(program, an_unreachable_display_ends_in_the_same_line_not_an_abort) {
    // An X server for display n listens on the socket Xn in this directory, so its presence means
    // that the display might be reachable after all.
    if (std::filesystem::exists("/tmp/.X11-unix/X9999"))
        GTEST_SKIP() << "an X server listens on display :9999";
    const Outcome outcome = run({}, {"DISPLAY=:9999", "QT_QPA_PLATFORM=xcb"});
    EXPECT_EQ(outcome.status, noDisplayStatus) << outcome.err;
    // Qt may print its own complaints first, so only the end is compared.
    EXPECT_TRUE(outcome.err.ends_with(noDisplayMessage)) << outcome.err;
}

} // namespace
} // namespace wendrix::app
