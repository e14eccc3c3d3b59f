/*
 * Checks the values of options while CLI11 parses them, so that a bad one is refused before any
 * run starts. Each validator returns an empty string to accept a value, or else the message to
 * show. Some leave the judgement to the engine's refusal functions; the others parse here, where a
 * number counts only if it takes up the whole text. The checks only judge: turning the text into
 * the option's value happens elsewhere, for which runNumberOf and colours can be used too.
 */
#include "wendrix/cli/OptionChecks.h"

#include "wendrix/engine/Maps.h"

#include "wendrix/cli/PathOperands.h"
#include "wendrix/engine/Checks.h"
#include "wendrix/engine/Encodings.h"
#include "wendrix/seam/Messages.h"

#include <charconv>

namespace wendrix::cli {

// The depth prompt's own reading, so that both front ends take the same numbers; a blank
// answer, which the prompt takes as one level, is no number here.
const CLI::Validator depthCheck(
    [](std::string& text) -> std::string {
        const std::optional<DepthAnswer> depth = text.find_first_not_of(" \t") == std::string::npos
                                                     ? std::nullopt
                                                     : parseDepthAnswer(text);
        return depthRefusal(depth, text);
    },
    "");

const CLI::Validator
    encodingCheck([](std::string& label) -> std::string { return forcedEncodingRefusal(label); },
                  "");

std::optional<int> runNumberOf(const std::string& text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // "12" gives 12, while "12x", " 12", "+12", "0" and an empty text give nothing; so does a
    // number too large for an int.
    if (error != std::errc() || end != text.data() + text.size() || number < 1)
        return std::nullopt;
    return number;
}

const CLI::Validator runCheck(
    [](std::string& text) -> std::string {
        // An empty text is accepted although runNumberOf finds no number in it, so code that reads
        // the value must allow for there being none.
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
        const bool whole = error == std::errc() && end == text.data() + text.size();
        // Text that is no number, or overflows 64 bits, is passed on as no count, together with
        // the text itself.
        return maxCountRefusal(whole ? std::optional(count) : std::nullopt, text);
    },
    "");

const CLI::Validator
    excludeCheck([](std::string& glob) -> std::string { return excludeRefusal(glob); }, "");

const CLI::Validator jobsCheck(
    [](std::string& text) -> std::string {
        int jobs = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
        // Both ends are included: 1 and 16 pass, 0, 17 and "4x" do not. A number too large for an
        // int sets error and is refused as well.
        if (error == std::errc() && end == text.data() + text.size() && jobs >= 1 && jobs <= 16)
            return {};
        return text::fill(text::tr("%1 is not a whole number from 1 to 16"), {text});
    },
    "");

const CLI::Validator searchCheck(
    [](std::string& text) -> std::string {
        // Only the empty text is refused; one made of blanks is a search like any other.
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
    // A std::map is walked in the order of its keys, so the words come as always, auto, never.
    for (const auto& [when, colour] : colours)
        whens.push_back(when);
    return {{{"color", whens}}, {{"undo", "--complete-runs"}}};
}

const CLI::Validator
    mapFormatCheck([](std::string& name) -> std::string { return mapFormatRefusal(name); }, "");

const CLI::Validator colourCheck(
    [](std::string& when) -> std::string {
        // The match is exact: "Auto" is refused. The message spells the words out, so a colour
        // word added to the map has to be added there too.
        return colours.contains(when)
                   ? std::string()
                   : text::fill(text::tr("%1 is not one of auto, always, never"), {when});
    },
    "");

} // namespace wendrix::cli
