/*
 * Tests one side of an entry for what an address may not hold: the side as a whole first, for
 * emptiness and encoding, then character by character. The first offence found decides the
 * message, and a null pointer means there is none.
 */
#include "SideCheck.h"

#include "wendrix/encoding/Utf8Validator.h"
#include "wendrix/seam/AddressMessages.h"
#include "wendrix/seam/MapMessages.h"

namespace wendrix {

namespace {

// Unicode's White_Space, the C0 and C1 controls, and the invisible U+FEFF.
bool isSpaceOrControl(char32_t c) {
    // The second range runs from DEL through the C1 controls to the no-break space, U+00A0.
    return c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

bool isQuoteLike(char32_t c) {
    return c == '"' || c == '\'' || c == '`' || c == '\\' || c == '<' || c == '>';
}

bool isRuleSyntax(char32_t c) {
    return c == ';' || c == '{' || c == '}' || c == '$';
}

} // namespace

const char* sideFault(std::string_view side) {
    if (side.empty())
        return messages::addressEmpty();
    // Comes before the loop, which decodes characters and steps on by their length.
    if (!isValidUtf8(side))
        return messages::mapSideNotUtf8();
    for (std::string_view rest = side; !rest.empty();) {
        const Utf8Character character = firstUtf8Character(rest);
        rest.remove_prefix(character.length);
        if (isSpaceOrControl(character.codePoint))
            return messages::addressWithSpace();
        if (isQuoteLike(character.codePoint))
            return messages::addressWithQuote();
        if (isRuleSyntax(character.codePoint))
            return messages::mapSideWithSyntax();
    }
    return nullptr;
}

} // namespace wendrix
