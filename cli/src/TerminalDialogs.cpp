#include "wendrix/cli/TerminalDialogs.h"

#include "wendrix/cli/CliMessages.h"
#include "wendrix/cli/StopSignals.h"
#include "wendrix/cli/TerminalQuoting.h"
#include "wendrix/cli/WriteAll.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace wendrix::cli {

namespace {

bool startsWithErrorNumber(const std::string& text) {
    const std::size_t digits = text.find_first_not_of("0123456789");
    return digits != 0 && digits != std::string::npos && text[digits] == ' ';
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// word is one of answers ("y|yes"), in any case of its ASCII letters.
bool isOneOf(const std::string& word, std::string_view answers) {
    const std::string typed = lowered(word);
    while (!answers.empty()) {
        const std::size_t bar = answers.find('|');
        if (typed == lowered(std::string(answers.substr(0, bar))))
            return true;
        answers = bar == std::string_view::npos ? std::string_view() : answers.substr(bar + 1);
    }
    return false;
}

std::vector<TerminalReply> yesNoReplies() {
    return {{Answer::Yes, yesAnswers(), "y|yes"}, {Answer::No, noAnswers(), "n|no"}};
}

std::vector<TerminalReply> replaceReplies() {
    return {{Answer::Yes, yesAnswers(), "y|yes"},
            {Answer::No, noAnswers(), "n|no"},
            {Answer::YesToPage, yesToPageAnswers(), "a|all"},
            {Answer::SkipPage, skipPageAnswers(), "s|skip"},
            {Answer::Stop, stopAnswers(), "q|quit|stop"}};
}

// The language's own answers first, then the English ones, which a user may type anywhere.
std::optional<Answer> answerOf(const std::string& word, const std::vector<TerminalReply>& replies) {
    for (const TerminalReply& reply : replies)
        if (isOneOf(word, reply.own))
            return reply.answer;
    for (const TerminalReply& reply : replies)
        if (isOneOf(word, reply.english))
            return reply.answer;
    return std::nullopt;
}

} // namespace

std::string terminalText(const std::string& text) {
    return terminalLinesOf(startsWithErrorNumber(text) ? text.substr(text.find(' ') + 1) : text);
}

std::string terminalLinesOf(const std::string& text) {
    std::string shown = text;
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i] == '\r' && (i + 1 == shown.size() || shown[i + 1] != '\n'))
            shown[i] = '\n';
    // The engine quotes what it names; a control character left is quoted with its line.
    return terminalLines(shown);
}

Reply TerminalDialogs::ask(const Question& question) {
    return std::visit(
        Overloaded{
            // Without an answer to be had the run stops, so that nothing more is changed.
            [&](const ReplaceQuestion& replace) {
                return Reply{ask(terminalLinesOf(replace.text), replaceChoice(),
                                 answerReplaceChoice(), replaceReplies())
                                 .value_or(Answer::Stop)};
            },
            [&](const SaveQuestion& save) {
                return Reply{askYesOrNo(save.text, Answer::Ok, Answer::Cancel)};
            },
            [&](const DepthQuestion& depth) {
                say(terminalLinesOf(depth.prompt) + " [" + depth.defaultAnswer + "] ");
                const std::optional<std::string> typed = readLine();
                if (!typed)
                    return Reply{Answer::Cancel};
                return Reply{Answer::Ok, typed->empty() ? depth.defaultAnswer : *typed};
            },
        },
        question);
}

Answer TerminalDialogs::askYesOrNo(const std::string& text, Answer yes, Answer no) {
    return ask(terminalLinesOf(text), yesNoChoice(), answerYesOrNo(), yesNoReplies()) == Answer::Yes
               ? yes
               : no;
}

void TerminalDialogs::pageBegins(const std::string& path) {
    page_ = path;
    pageNamed_ = false;
}

// Empty when there is no answer to be had: no terminal, its end, or a stop.
std::optional<Answer> TerminalDialogs::ask(const std::string& question, const char* choice,
                                           const char* again,
                                           const std::vector<TerminalReply>& replies) {
    if (!pageNamed_) {
        std::string named(1, '\n');
        say(named.append(terminalQuoted(page_)).append("\n"));
        pageNamed_ = true;
    }
    std::string text = question;
    if (!text.empty() && text.back() != '\n')
        text += ' ';
    for (std::string prompt = text + choice;; prompt = again) {
        say(prompt);
        const std::optional<std::string> answer = readLine();
        if (!answer)
            return std::nullopt;
        if (const std::optional<Answer> known = answerOf(*answer, replies))
            return known;
    }
}

// One line typed on the terminal, without its end; empty when none comes.
std::optional<std::string> TerminalDialogs::readLine() {
    std::string line;
    while (tty_ >= 0 && !ended_ && stopSignal() == 0) {
        pollfd waiting{tty_, POLLIN, 0};
        if (::poll(&waiting, 1, -1) < 0) {
            if (errno == EINTR)
                continue; // the loop looks at the stop signal again
            return std::nullopt;
        }
        char c;
        const ssize_t got = ::read(tty_, &c, 1);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got <= 0) {
            ended_ = true; // the questions left are answered no without asking
            return std::nullopt;
        }
        if (c == '\n')
            return line;
        if (c != '\r')
            line += c;
    }
    return std::nullopt;
}

void TerminalDialogs::say(const std::string& text) {
    if (tty_ < 0 || ended_)
        return;
    console_.clearProgress();
    console_.flush();
    writeAll(tty_, text);
}

} // namespace wendrix::cli
