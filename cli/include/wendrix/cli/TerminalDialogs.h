#pragma once

#include "wendrix/cli/Console.h"
#include "wendrix/engine/Run.h"

#include <optional>
#include <string>
#include <vector>

namespace wendrix::cli {

// An answer to a question on the terminal, as the language words it and as English does
// ("y|yes"); English's are taken in every language.
struct TerminalReply {
    Answer answer;
    const char* own;
    const char* english;
};

// The run's questions on the terminal (ttyFd): each is answered with the letters of the
// answers it offers, y or n, and the question before a replacement also a (yes to the rest
// of the page), s (skip the page) or q (stop). Without a terminal, at its end, or once the
// run is asked to stop, the question before a replacement stops the run and every other
// question is answered no, so that nothing more is changed.
class TerminalDialogs : public Questions {
public:
    TerminalDialogs(Console& console, int ttyFd) : console_(console), tty_(ttyFd) {}

    Reply ask(const Question& question) override;

    // The page the next questions are about, named once before the first of them.
    void pageBegins(const std::string& path);

private:
    Answer askYesOrNo(const std::string& text, Answer yes, Answer no);
    std::optional<Answer> ask(const std::string& question, const char* choice, const char* again,
                              const std::vector<TerminalReply>& replies);
    std::optional<std::string> readLine();
    void say(const std::string& text);

    Console& console_;
    int tty_;
    std::string page_;
    bool pageNamed_ = true;
    bool ended_ = false; // the terminal's input ended (Ctrl-D)
};

// The engine's pointer calls have nothing to show on a terminal.
class NoPointers : public MousePointers {
public:
    void setScreenPointer(Pointer) override {}
    void setWindowPointer(Pointer) override {}
};

// A message's text for a terminal: a lone CR (the window's line break) starts a new line, the
// error number before an error's description is left out, and a line that still holds a
// control character is quoted.
std::string terminalText(const std::string& text);
// The same for a text that holds no error number, such as a record's description.
std::string terminalLinesOf(const std::string& text);

} // namespace wendrix::cli
