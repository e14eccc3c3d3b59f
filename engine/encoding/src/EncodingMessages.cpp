#include "wendrix/encoding/EncodingMessages.h"

#include "wendrix/seam/ShownText.h"

#include <cstdio>

namespace wendrix {

namespace {

constexpr const char* leftAsItWas = "The page was left as it was: ";

std::string codePointName(char32_t codePoint) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
    return name;
}

} // namespace

std::string missingCharacterMessage(const std::string& path, const PageEncoding& encoding,
                                    const MissingCharacter& character) {
    return leftAsItWas + shownText(path) + " is in " + std::string(encoding.name) +
           ", which has no character \"" + shownText(character.text) + "\" (" +
           codePointName(character.codePoint) + ").";
}

std::string notRewrittenMessage(const std::string& path, const PageEncoding& encoding) {
    return leftAsItWas + shownText(path) + " is in " + std::string(encoding.name) +
           ", which Wendrix does not rewrite.";
}

} // namespace wendrix
