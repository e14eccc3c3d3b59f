#include "wendrix/cli/ReplacementHabits.h"

#include "wendrix/engine/Checks.h"
#include "wendrix/text/Text.h"

#include <optional>
#include <stdexcept>

namespace wendrix::cli {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// sed's \1: a backslash and a digit.
std::optional<std::string> backslashGroup(const std::string& replacement) {
    for (std::size_t at = replacement.find('\\'); at != std::string::npos;
         at = replacement.find('\\', at + 1))
        if (at + 1 < replacement.size() && isDigit(replacement[at + 1]))
            return text::fill(
                text::tr("the replacement holds %1, which is written as it is: a group of the "
                         "pattern is written %2"),
                {replacement.substr(at, 2), std::string("$").append(1, replacement[at + 1])});
    return std::nullopt;
}

// sed's & for the whole match; one that a letter, '#' or ';' follows is a character reference
// or a query's separator.
std::optional<std::string> wholeMatchAmpersand(const std::string& replacement) {
    for (std::size_t at = replacement.find('&'); at != std::string::npos;
         at = replacement.find('&', at + 1)) {
        const char next = at + 1 < replacement.size() ? replacement[at + 1] : '\0';
        if (!isAsciiLetter(next) && next != '#' && next != ';')
            return text::tr("the replacement holds &, which is written as it is: the whole match "
                            "is written $0");
    }
    return std::nullopt;
}

// The group reference at a '$': $12, ${name}; empty where none starts there.
std::string groupAt(const std::string& replacement, std::size_t at) {
    std::size_t end = at + 1;
    if (end < replacement.size() && replacement[end] == '{') {
        const std::size_t closing = replacement.find('}', end);
        end = closing == std::string::npos ? end : closing + 1;
    } else {
        while (end < replacement.size() && isDigit(replacement[end]))
            ++end;
    }
    return end == at + 1 ? std::string() : replacement.substr(at, end - at);
}

// A pattern's $1 in a literal run.
std::optional<std::string> groupWithoutPattern(const std::string& replacement) {
    for (std::size_t at = replacement.find('$'); at != std::string::npos;
         at = replacement.find('$', at + 1))
        if (const std::string group = groupAt(replacement, at); !group.empty())
            return text::fill(text::tr("the replacement holds %1, which is written as it is: "
                                       "groups are taken with -E alone"),
                              {group});
    return std::nullopt;
}

using Habit = std::optional<std::string> (*)(const std::string&);

// The replacements as typed: the run's own, or those of its pairs. A malformed pairs text
// has none here; the run refuses it with its own message.
std::vector<std::string> replacementsOf(const RunRequest& request) {
    if (!request.match.pairs)
        return {request.match.replaceText};
    std::vector<std::string> replacements;
    try {
        for (const SearchPair& pair : parsePairs(*request.match.pairs))
            replacements.push_back(pair.replace);
    } catch (const std::runtime_error&) {
        return {};
    }
    return replacements;
}

} // namespace

std::vector<std::string> replacementHabits(const RunRequest& request) {
    if (request.match.address)
        return {};
    std::vector<Habit> habits{groupWithoutPattern};
    if (request.match.regex)
        habits = {backslashGroup, wholeMatchAmpersand};
    const std::vector<std::string> replacements = replacementsOf(request);
    std::vector<std::string> warnings;
    for (const Habit habit : habits)
        for (const std::string& replacement : replacements)
            if (const std::optional<std::string> warning = habit(replacement)) {
                warnings.push_back(*warning);
                break;
            }
    return warnings;
}

} // namespace wendrix::cli
