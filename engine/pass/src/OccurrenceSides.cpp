#include "OccurrenceSides.h"

#include "wendrix/pass/LineReplacer.h"
#include "wendrix/seam/Occurrences.h"

namespace wendrix {

namespace {

// No character of a page's encoding takes more bytes than this (UTF-8's and GB18030's
// longest): a side read this far holds more characters than it shows, so the one a cut
// may have split is not among them.
constexpr std::size_t characterMost = 4;
constexpr std::size_t sideBytes = characterMost * (occurrenceSideMost + 1);

bool startsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// Where the last most characters of text begin.
std::size_t lastCharacters(std::string_view text, std::size_t most) {
    std::size_t count = 0;
    for (std::size_t at = text.size(); at > 0; --at)
        if (startsCharacter(text[at - 1]) && ++count == most)
            return at - 1;
    return 0;
}

// Where the first most characters of text end.
std::size_t firstCharacters(std::string_view text, std::size_t most) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++at)
        if (startsCharacter(text[at]) && count++ == most)
            return at;
    return text.size();
}

std::string before(std::string_view line, std::size_t found, const Matcher& matcher) {
    const std::size_t from = found > sideBytes ? found - sideBytes : 0;
    const std::string shown = matcher.displayed(line.substr(from, found - from));
    const std::size_t kept = lastCharacters(shown, occurrenceSideMost);
    std::string side = from > 0 || kept > 0 ? std::string(lineCut) : std::string();
    return side.append(shown, kept);
}

std::string after(std::string_view rest, const Matcher& matcher) {
    const std::string shown = matcher.displayed(rest.substr(0, sideBytes));
    const std::size_t kept = firstCharacters(shown, occurrenceSideMost);
    std::string side = shown.substr(0, kept);
    if (rest.size() > sideBytes || kept < shown.size())
        side.append(lineCut);
    return side;
}

} // namespace

OccurrenceSides sidesOf(std::string_view line, std::size_t found, std::size_t size, bool crLfLine,
                        const Matcher& matcher) {
    std::string_view rest = line.substr(found + size);
    if (crLfLine && !rest.empty())
        rest.remove_suffix(1);
    return {before(line, found, matcher), after(rest, matcher)};
}

} // namespace wendrix
