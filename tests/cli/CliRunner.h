#pragma once
// Runs a program (the built wendrix-cli, or patch) as a user would: in a session of its
// own, with its output on pipes and, when asked, a pseudo-terminal as its terminal.

#include <csignal>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace wendrix::testing {

struct Outcome {
    int status = -1; // the exit status, or 128 + the signal that ended the program
    int signal = 0;  // the signal that ended the program, or 0 when it exited
    std::string out;
    std::string err;
    std::string terminal; // what the program wrote on its terminal
    long peakKb = 0;      // the most memory the program held, in KiB (its maximum RSS)
};

struct Session {
    // Set on top of ours, where LANG is C.UTF-8 and LANGUAGE, LC_ALL, LC_MESSAGES and
    // LC_CTYPE are unset: English texts, UTF-8 characters.
    std::vector<std::pair<std::string, std::string>> environment;
    std::string input;             // a file for standard input; none: /dev/null
    std::string directory;         // the program's working directory; none: ours
    bool terminal = false;         // a pseudo-terminal as the controlling terminal
    bool errorsOnTerminal = false; // standard error on that terminal too
    // Texts awaited on the terminal, in order, each answered by typing its reply.
    std::vector<std::pair<std::string, std::string>> answers;
    // Called with standard output so far each time more comes.
    std::function<void(pid_t, const std::string&)> onOutput;
};

Outcome runProgram(const std::string& program, const std::vector<std::string>& args,
                   const Session& session = {});

inline Outcome runCli(const std::vector<std::string>& args, const Session& session = {}) {
    return runProgram(WENDRIX_CLI_PATH, args, session);
}

} // namespace wendrix::testing
