/*
 * Runs a program from a command line so that it outlives the caller and leaves it no child to
 * reap. DetachedStarter::start expands the command line into arguments, and startDetached finds
 * the program and forks twice; the grandchild becomes the program. A pipe from the children back
 * to the caller tells whether the exec worked, so startDetached blocks until that is known and
 * turns a failure into a BrowserError.
 */
#include "web/DetachedStarter.h"

#include "web/BrowserError.h"
#include "web/CommandLine.h"
#include "web/ProgramPath.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace wendrix::web {
namespace {

BrowserError cannotStart(const std::string& program, int error) {
    return BrowserError(errorFileNotFound, "Cannot start " + program + ": " + std::strerror(error));
}

// After fork only async-signal-safe calls are allowed: everything is prepared before.
[[noreturn]] void reportAndExit(int reportFd, int error) {
    [[maybe_unused]] const ssize_t written = ::write(reportFd, &error, sizeof error);
    ::_exit(127);
}

[[noreturn]] void becomeProgram(const char* program, char* const argv[], int reportFd) {
    const int null = ::open("/dev/null", O_RDWR);
    if (null < 0)
        reportAndExit(reportFd, errno);
    for (int stream = 0; stream < 3; ++stream)
        ::dup2(null, stream);
    // open may itself have returned 0, 1 or 2; closing that would take away a stream just set up.
    if (null > 2)
        ::close(null);
    // A blocked signal mask and an ignored SIGPIPE both survive execve, so the program would
    // inherit them from this process.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    ::execve(program, argv, environ);
    reportAndExit(reportFd, errno);
}

// The first child only makes the grandchild and leaves, so the grandchild is
// adopted by init and never becomes our zombie.
[[noreturn]] void runIntermediate(const char* program, char* const argv[], int reportFd) {
    ::setsid();
    const pid_t grandchild = ::fork();
    if (grandchild < 0)
        reportAndExit(reportFd, errno);
    if (grandchild == 0)
        becomeProgram(program, argv, reportFd);
    ::_exit(0);
}

void reap(pid_t child) {
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// The report pipe closes on a successful exec and carries errno otherwise.
int readReport(int reportFd) {
    int error = 0;
    ssize_t got;
    while ((got = ::read(reportFd, &error, sizeof error)) < 0 && errno == EINTR) {
    }
    // End of file reads 0 bytes and means the exec closed the last write end. An int is far below
    // PIPE_BUF, so a report arrives whole.
    return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

} // namespace

void startDetached(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments.front().empty())
        throw BrowserError(errorFileNotFound, "No program to start");
    const std::optional<std::string> program = findProgram(arguments.front());
    if (!program)
        throw cannotStart(arguments.front(), ENOENT);

    // These pointers lead into the strings of arguments, which must stay unchanged until the fork
    // has copied them.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        throw cannotStart(*program, errno);
    const pid_t child = ::fork();
    if (child == 0)
        runIntermediate(program->c_str(), argv.data(), report[1]);
    // Saved first because close may overwrite errno. The parent must give up its own write end
    // before readReport, which would otherwise never see end of file.
    const int forkError = errno;
    ::close(report[1]);
    if (child < 0) {
        ::close(report[0]);
        throw cannotStart(*program, forkError);
    }
    // Short wait: the intermediate child exits as soon as it has forked.
    reap(child);
    const int error = readReport(report[0]);
    ::close(report[0]);
    if (error != 0)
        throw cannotStart(*program, error);
}

void DetachedStarter::start(std::string_view commandLine, std::string_view address) {
    startDetached(commandArguments(commandLine, address));
}

} // namespace wendrix::web
