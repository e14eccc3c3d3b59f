#include "wendrix/cli/OptionChecks.h"

#include "wendrix/engine/Maps.h"

#include "wendrix/cli/PathOperands.h"
#include "wendrix/cli/TerminalQuoting.h"
#include "wendrix/engine/Checks.h"
#include "wendrix/engine/Encodings.h"
#include "wendrix/seam/Messages.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace wendrix::cli {

// The depth prompt's own reading, so that both front ends take the same numbers; a blank
// answer, which the prompt takes as one level, is no number here. The prompt's message names
// the window's range, below 0 included, which the terminal refuses.
const CLI::Validator depthCheck(
    [](std::string& text) -> std::string {
        if (text.find_first_not_of(" \t") == std::string::npos || !parseDepthAnswer(text))
            return text::fill(text::tr("%1 is not a whole number from 0 to %2 (-r takes every "
                                       "level)"),
                              {text, std::to_string(std::numeric_limits<std::int16_t>::max())});
        if (*parseDepthAnswer(text) < 0)
            return text::fill(text::tr("%1 is below 0: the levels go down from 0"), {text});
        return {};
    },
    "");

const CLI::Validator encodingCheck(
    [](std::string& label) -> std::string {
        const std::optional<PageEncoding> encoding = encodingForLabel(label);
        if (!encoding)
            return text::fill(text::tr("unknown encoding: %1"), {terminalQuoted(label)});
        if (!encoding->rewritable())
            return text::fill(text::tr("pages in %1 are not rewritten"), {encoding->name});
        return {};
    },
    "");

std::optional<int> runNumberOf(const std::string& text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < 1)
        return std::nullopt;
    return number;
}

const CLI::Validator runCheck(
    [](std::string& text) -> std::string {
        return text.empty() || runNumberOf(text)
                   ? std::string()
                   : text::fill(text::tr("a run is named by its number: %1"), {text});
    },
    "");

const CLI::Validator
    operandCheck([](std::string& path) -> std::string { return operandRefusal(path); }, "");

const CLI::Validator countCheck(
    [](std::string& text) -> std::string {
        std::int64_t count = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
        if (error == std::errc() && end == text.data() + text.size() && count >= 1)
            return {};
        return text::fill(text::tr("%1 is not a whole number from 1 up"), {text});
    },
    "");

const CLI::Validator jobsCheck(
    [](std::string& text) -> std::string {
        int jobs = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
        if (error == std::errc() && end == text.data() + text.size() && jobs >= 1 && jobs <= 16)
            return {};
        return text::fill(text::tr("%1 is not a whole number from 1 to 16"), {text});
    },
    "");

const CLI::Validator searchCheck(
    [](std::string& text) -> std::string {
        return text.empty() ? messages::emptySearchMessage() : std::string();
    },
    "");

// The values are words of the command line, the same in every language.
const std::map<std::string, ColorWhen> colours{
    {"auto", ColorWhen::Auto}, {"always", ColorWhen::Always}, {"never", ColorWhen::Never}};

// The words the completions offer for a value.
ValueWords valueWords() {
    std::vector<std::string> whens;
    whens.reserve(colours.size());
    for (const auto& [when, colour] : colours)
        whens.push_back(when);
    return {{"color", whens}};
}

const CLI::Validator mapFormatCheck(
    [](std::string& name) -> std::string {
        if (mapFormatNamed(name))
            return {};
        return text::fill(text::tr("%1 is not one of %2"), {name, mapFormatNameList()});
    },
    "");

const CLI::Validator colourCheck(
    [](std::string& when) -> std::string {
        return colours.contains(when)
                   ? std::string()
                   : text::fill(text::tr("%1 is not one of auto, always, never"), {when});
    },
    "");

} // namespace wendrix::cli
