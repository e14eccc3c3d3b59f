/*
 * Runs a program as a child process for the tests and gathers what it writes, how it ended and its
 * peak memory. Output and errors come back through pipes, and a pseudo-terminal is added when the
 * session wants one. The parent polls these until all have ended, typing the session's answers as
 * the awaited texts appear, and only then waits for the child.
 */
#include "CliRunner.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

extern char** environ;

namespace wendrix::testing {

namespace {

constexpr int timeoutMs = 30000;

struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int fds[2];
        // Close-on-exec leaves the program only the copies made by dup2; a spare write end held
        // open would keep the reader from seeing the end.
        if (::pipe2(fds, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe");
        read = fds[0];
        write = fds[1];
    }
};

// Runs in the forked child and never returns into the test: it ends in execve or in _exit, which
// skips the exit handlers and buffers inherited from the parent. Status 126 means the directory
// could not be entered, 127 that the program could not be started.
[[noreturn]] void startChild(const std::string& program, const std::vector<std::string>& args,
                             const Session& session, const Pipe& out, const Pipe& err,
                             int terminal) {
    ::setsid(); // no terminal of ours: --ask finds one only when the session gives it
    // Done before the input is opened, so a relative session.input is looked up in
    // session.directory.
    if (!session.directory.empty() && ::chdir(session.directory.c_str()) != 0)
        ::_exit(126);
    const int devNull =
        ::open(session.input.empty() ? "/dev/null" : session.input.c_str(), O_RDONLY);
    // Works because setsid has just made the child a session leader without a terminal.
    if (terminal >= 0)
        ::ioctl(terminal, TIOCSCTTY, 0);
    ::dup2(devNull, STDIN_FILENO);
    ::dup2(out.write, STDOUT_FILENO);
    ::dup2(session.errorsOnTerminal && terminal >= 0 ? terminal : err.write, STDERR_FILENO);
    // The same language and characters wherever the tests run, unless the session says.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE"})
        ::unsetenv(name);
    ::setenv("LANG", "C.UTF-8", 1);
    // Applied last, so a session can override the LANG set above or bring back a name just unset.
    for (const auto& [name, value] : session.environment)
        ::setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execve(program.c_str(), argv.data(), environ);
    ::_exit(127);
}

// Reads what is there; false at the end (a pseudo-terminal ends with EIO).
bool readInto(int fd, std::string& into) {
    char buffer[65536];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // An interrupted read has added nothing but is not the end; the caller polls again.
    if (got < 0 && errno == EINTR)
        return true;
    if (got <= 0)
        return false;
    into.append(buffer, static_cast<std::size_t>(got));
    return true;
}

} // namespace

Outcome runProgram(const std::string& program, const std::vector<std::string>& args,
                   const Session& session) {
    Pipe out, err;
    int master = -1, slave = -1;
    if (session.terminal && ::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty");
    if (master >= 0) {
        ::fcntl(master, F_SETFD, FD_CLOEXEC);
        // The program's bytes as it wrote them: no LF turned into CR LF on the way.
        termios settings{};
        ::tcgetattr(slave, &settings);
        settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
        ::tcsetattr(slave, TCSANOW, &settings);
    }
    const pid_t pid = ::fork();
    if (pid == 0)
        startChild(program, args, session, out, err, slave);
    ::close(out.write);
    ::close(err.write);
    // The parent must drop its copy, or the master would not report the end when the child's side
    // closes.
    if (slave >= 0)
        ::close(slave);

    Outcome outcome;
    // answered counts the replies typed so far; awaitFrom is where the search for the next awaited
    // text begins.
    std::size_t answered = 0, awaitFrom = 0;
    std::vector<pollfd> open{{out.read, POLLIN, 0}, {err.read, POLLIN, 0}};
    if (master >= 0)
        open.push_back({master, POLLIN, 0});
    while (!open.empty()) {
        // The limit is on silence, not on the whole run: each wait that brings an event starts a
        // new 30000 ms.
        if (::poll(open.data(), open.size(), timeoutMs) == 0) {
            ADD_FAILURE() << program << " did not end within " << timeoutMs << " ms";
            ::kill(pid, SIGKILL);
            break;
        }
        for (std::size_t i = 0; i < open.size();) {
            pollfd& p = open[i];
            if (p.revents == 0) {
                ++i;
                continue;
            }
            std::string& into = p.fd == out.read   ? outcome.out
                                : p.fd == err.read ? outcome.err
                                                   : outcome.terminal;
            if (!readInto(p.fd, into)) {
                ::close(p.fd);
                // The next entry moves into slot i, so i is not advanced.
                open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            // The callback gets all output so far, not just the latest piece.
            if (p.fd == out.read && session.onOutput)
                session.onOutput(pid, outcome.out);
            // One read may bring several awaited texts, hence a loop. A 3-character text found at
            // 10 moves awaitFrom to 13, so the same showing cannot satisfy two answers.
            while (p.fd == master && answered < session.answers.size()) {
                const auto& [awaited, reply] = session.answers[answered];
                const std::size_t found = outcome.terminal.find(awaited, awaitFrom);
                if (found == std::string::npos)
                    break;
                awaitFrom = found + awaited.size();
                ++answered;
                if (::write(master, reply.data(), reply.size()) < 0)
                    ADD_FAILURE() << "cannot type on the terminal";
            }
            p.revents = 0;
            ++i;
        }
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    // wait4 gives the usage of this child, unmixed with that of programs run earlier by the same
    // test process.
    outcome.peakKb = usage.ru_maxrss;
    // Follows the shell's convention: a child killed by SIGKILL (9) gives 137.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    // The message is built only on a mismatch, when answered is still a valid index into the
    // answers.
    EXPECT_EQ(answered, session.answers.size())
        << "the terminal never showed: " << session.answers[answered].first << "\n"
        << outcome.terminal;
    return outcome;
}

} // namespace wendrix::testing
