/*
 * Reads a replacement into parts, each either literal text or a list of group numbers, and later
 * joins them for each match. The constructor walks from "$" to "$" and refuses bad references at
 * once, so expand() meets only groups the pattern has and needs just the subject and its offsets.
 */
#include "ReplacementTemplate.h"

#include "wendrix/match/PatternError.h"
#include "wendrix/seam/Messages.h"

#include <charconv>
#include <limits>

namespace wendrix {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isNameCharacter(char c) {
    return isDigit(c) || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

constexpr std::size_t unset = std::numeric_limits<std::size_t>::max(); // PCRE2_UNSET

} // namespace

ReplacementTemplate::ReplacementTemplate(std::string_view replacement, std::uint32_t groups,
                                         const NamedGroups& named, const std::string& place) {
    std::size_t copied = 0;
    for (std::size_t at = replacement.find('$'); at != std::string_view::npos;
         at = replacement.find('$', copied)) {
        addText(replacement.substr(copied, at - copied));
        const std::int64_t position = characterPosition(replacement, at);
        const std::string_view rest = replacement.substr(at + 1);
        std::string_view reference; // the group's number or name
        std::size_t length = 1;     // of the whole reference, "$" included
        if (rest.starts_with('$')) {
            addText("$");
            copied = at + 2;
            continue;
        }
        if (!rest.empty() && isDigit(rest.front())) {
            // At most two digits are taken: "$123" is group 12 followed by the text "3", and group
            // 1 before a digit is written "${1}2".
            reference = rest.substr(0, rest.size() > 1 && isDigit(rest[1]) ? 2 : 1);
            length += reference.size();
        } else if (rest.starts_with('{')) {
            // For "${12}" close is 3, the reference is "12" and the length 5. Without a closing
            // brace the reference stays empty and is refused below.
            const std::size_t close = rest.find('}');
            if (close != std::string_view::npos)
                reference = rest.substr(1, close - 1);
            length += close + 1;
        }
        bool wellFormed = !reference.empty();
        for (const char c : reference)
            wellFormed = wellFormed && isNameCharacter(c);
        if (!wellFormed)
            throw PatternError(messages::strayDollar(place, position));
        Part part;
        // A leading digit makes it a number to the end, so "${1a}" is refused, as is a number too
        // large for 32 bits.
        if (isDigit(reference.front())) {
            std::uint32_t number = 0;
            const auto [end, error] =
                std::from_chars(reference.data(), reference.data() + reference.size(), number);
            if (error != std::errc() || end != reference.data() + reference.size())
                throw PatternError(messages::strayDollar(place, position));
            // Group 0, the whole match, exists in every pattern.
            if (number <= groups)
                part.groups.push_back(number);
        } else {
            part.groups = named(reference);
        }
        if (part.groups.empty())
            throw PatternError(messages::missingGroup(place, position, std::string(reference)));
        parts_.push_back(std::move(part));
        copied = at + length;
    }
    addText(replacement.substr(copied));
}

void ReplacementTemplate::addText(std::string_view text) {
    if (text.empty())
        return;
    // Joins text to a literal part before it, so "a$$b" becomes the single part "a$b"; a group
    // part is never given text.
    if (parts_.empty() || !parts_.back().groups.empty())
        parts_.emplace_back();
    parts_.back().text += text;
}

void ReplacementTemplate::expand(std::string_view subject, const std::size_t* ovector,
                                 std::uint32_t pairs, std::string& out) const {
    for (const Part& part : parts_) {
        if (part.groups.empty()) {
            out += part.text;
            continue;
        }
        // When none of the groups took part in the match, the reference adds nothing.
        for (const std::uint32_t group : part.groups) {
            // A group after the last one that took part is unset too.
            if (group >= pairs || ovector[2 * group] == unset)
                continue;
            out += subject.substr(ovector[2 * group], ovector[2 * group + 1] - ovector[2 * group]);
            break;
        }
    }
}

} // namespace wendrix
