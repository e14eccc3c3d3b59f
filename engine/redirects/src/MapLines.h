#pragma once
// The lines and words of a map, as every format but nginx's reads them.

#include <cstdint>
#include <string_view>
#include <vector>

namespace wendrix {

// Calls each(line, number) for every line of text, numbered from 1, a CR before its LF
// dropped.
template <class Each> void forEachLine(std::string_view text, Each&& each) {
    for (std::int64_t number = 1; !text.empty(); ++number) {
        const std::size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        each(line, number);
    }
}

inline bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
std::string_view trimmed(std::string_view line);
// Nothing to read on the line: it is empty, blank or a comment from "#".
bool isQuiet(std::string_view line);
// The words of a line between its blanks.
std::vector<std::string_view> blankSeparated(std::string_view line);
// ASCII letters in either case.
bool sameWord(std::string_view a, std::string_view b);
bool isDigits(std::string_view word);
// 301, 302, 303, 307 or 308: the statuses that send a browser on to a new address.
bool isRedirectStatus(std::string_view status);

} // namespace wendrix
