/*
 * Builds the two translated sentences that tell a user why a page was left alone: one for a
 * character its encoding lacks, one for an encoding that is not rewritten at all. Paths and page
 * text go through shownText before they fill the placeholders.
 */
#include "wendrix/encoding/EncodingMessages.h"

#include "wendrix/seam/ShownText.h"
#include "wendrix/text/Text.h"

#include <cstdio>

namespace wendrix {

namespace {

// Pads to at least four hex digits: 0x142 gives "U+0142" and 0x1F600 gives "U+1F600". Even a full
// 32-bit value fits in the 16 bytes.
std::string codePointName(char32_t codePoint) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
    return name;
}

} // namespace

std::string missingCharacterMessage(const std::string& path, const PageEncoding& encoding,
                                    const MissingCharacter& character) {
    // TRANSLATORS: %1 is the page, %2 its encoding, %3 the character and %4 its code
    // ("U+0142").
    return text::fill(text::tr("The page was left as it was: %1 is in %2, which has no "
                               "character \"%3\" (%4)."),
                      {shownText(path), encoding.name, shownText(character.text),
                       codePointName(character.codePoint)});
}

std::string notRewrittenMessage(const std::string& path, const PageEncoding& encoding) {
    return text::fill(
        text::tr("The page was left as it was: %1 is in %2, which Wendrix does not rewrite."),
        {shownText(path), encoding.name});
}

} // namespace wendrix
