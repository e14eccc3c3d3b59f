/*
 * Splits and classifies the text of a line without copying it: the views returned point into the
 * caller's text, which must outlive them.
 */
#include "MapLines.h"

#include <algorithm>

namespace wendrix {

std::string_view trimmed(std::string_view line) {
    while (!line.empty() && isBlank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && isBlank(line.back()))
        line.remove_suffix(1);
    return line;
}

bool isQuiet(std::string_view line) {
    const std::string_view text = trimmed(line);
    // The empty test comes first because front() on an empty view is undefined.
    return text.empty() || text.front() == '#';
}

std::vector<std::string_view> blankSeparated(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (true) {
        while (at < line.size() && isBlank(line[at]))
            ++at;
        // Trailing blanks end here without adding an empty word: "/a  /b " gives "/a" and "/b".
        if (at == line.size())
            return words;
        const std::size_t start = at;
        while (at < line.size() && !isBlank(line[at]))
            ++at;
        words.push_back(line.substr(start, at - start));
    }
}

bool sameWord(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

bool isDigits(std::string_view word) {
    // all_of holds for an empty range, so the empty word needs its own test.
    return !word.empty() && std::ranges::all_of(word, [](char c) { return c >= '0' && c <= '9'; });
}

bool isRedirectStatus(std::string_view status) {
    return status == "301" || status == "302" || status == "303" || status == "307" ||
           status == "308";
}

} // namespace wendrix
