#pragma once

#include "wendrix/cli/Console.h"
#include "wendrix/seam/WindowServices.h"

#include <optional>
#include <string>

namespace wendrix::cli {

// The engine's message boxes on a terminal: a message with only an Ok button is an error
// for standard error; a question is asked on the terminal (ttyFd), which the user answers
// with y or n. Without a terminal, or once the run is asked to stop, every question is
// answered no, so that nothing more is changed.
class TerminalDialogs : public Dialogs {
public:
    TerminalDialogs(Console& console, int ttyFd) : console_(console), tty_(ttyFd) {}

    Answer messageBox(const std::string& text, Buttons buttons) override;
    std::optional<std::string> inputBox(const std::string& prompt,
                                        const std::string& defaultAnswer) override;

    // The page the next questions are about, named once before the first of them.
    void pageBegins(const std::string& path);

private:
    std::optional<bool> askYesNo(const std::string& question);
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

} // namespace wendrix::cli
