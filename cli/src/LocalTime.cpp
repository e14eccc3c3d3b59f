/*
 * Writes a time in seconds since the epoch as local time, for reading or in ISO 8601 form.
 */
#include "wendrix/cli/LocalTime.h"

#include <ctime>

namespace wendrix::cli {

namespace {

std::string formatted(std::int64_t secondsSinceEpoch, const char* format) {
    const auto when = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm parts{};
    char text[40];
    // A time that cannot be broken down, or does not fit text, becomes "?".
    if (!localtime_r(&when, &parts) || !std::strftime(text, sizeof text, format, &parts))
        return "?";
    return text;
}

} // namespace

std::string localTime(std::int64_t secondsSinceEpoch) {
    return formatted(secondsSinceEpoch, "%Y-%m-%d %H:%M:%S");
}

std::string isoLocalTime(std::int64_t secondsSinceEpoch) {
    const std::string text = formatted(secondsSinceEpoch, "%Y-%m-%dT%H:%M:%S%z");
    // strftime writes the offset as +0100; ISO 8601's extended form, as the date's, is +01:00.
    const std::size_t minutes = text.size() - 2;
    // "2024-05-01T10:00:00+0200" has 24 characters and is cut at 22. For "?" the subtraction wraps
    // round, but the size test keeps minutes from being used.
    return text.size() > 2 ? text.substr(0, minutes) + ":" + text.substr(minutes) : text;
}

} // namespace wendrix::cli
