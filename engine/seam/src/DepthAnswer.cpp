#include "wendrix/seam/DepthAnswer.h"

#include <charconv>
#include <system_error>

namespace wendrix {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<DepthAnswer> parseDepthAnswer(std::string_view answer) {
    std::string_view number = trimBlanks(answer);
    if (number.empty())
        return 1;
    // from_chars takes a minus but not a plus; a plus must be followed by a digit.
    if (number.size() > 1 && number.front() == '+' && number[1] >= '0' && number[1] <= '9')
        number.remove_prefix(1);
    DepthAnswer depth = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), depth);
    if (ec != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return depth;
}

} // namespace wendrix
