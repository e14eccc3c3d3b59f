/*
 * Converts texts between UTF-8 and a page's encoding through iconv, skipping it where the bytes
 * would not change. Both directions let the converter run until it stops, then deal with the one
 * character or byte at the stop and go on. Writing gives up at a character the encoding lacks,
 * while reading puts a mark in place of a bad byte.
 */
#include "wendrix/encoding/TextConversion.h"

#include "wendrix/encoding/ControlBytes.h"
#include "wendrix/encoding/Iconv.h"
#include "wendrix/encoding/Utf8Validator.h"

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace wendrix {

namespace {

constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

// Without a converter ASCII still reads as ASCII, and nothing else can be told.
std::string asciiOnly(std::string_view bytes) {
    std::string text;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) < 0x80)
            text += c;
        else
            text += replacementCharacter;
    return text;
}

// A C1 control in UTF-8: two bytes.
void appendControl(char32_t control, std::string& text) {
    // U+0081 gives C2 81: 0x81 >> 6 is 2, and its low six bits are 1.
    text += static_cast<char>(0xC0 | control >> 6);
    text += static_cast<char>(0x80 | (control & 0x3F));
}

} // namespace

TextInPage textInEncoding(std::string_view utf8Text, const PageEncoding& encoding) {
    if (encoding.form == ByteForm::Utf8 || !isValidUtf8(utf8Text) ||
        (encoding.asciiCompatible() && isAscii(utf8Text)))
        return {std::string(utf8Text), std::nullopt};
    if (encoding.iconvName.empty())
        throw std::invalid_argument("no converter for " + std::string(encoding.name));
    // No //TRANSLIT and no //IGNORE: a character it cannot write must stop it.
    Iconv converter(encoding.iconvName, "UTF-8");
    if (!converter.opened())
        throw ConverterMissing(errno, encoding.name);
    TextInPage converted;
    std::string_view rest = utf8Text;
    while (converter.convert(rest, converted.bytes) != 0) {
        // rest now starts at the character that stopped iconv, and the whole text passed
        // isValidUtf8 above, as firstUtf8Character requires.
        const Utf8Character character = firstUtf8Character(rest);
        const std::optional<char> control = byteOfControl(encoding, character.codePoint);
        if (!control)
            return {{},
                    MissingCharacter{std::string(rest.substr(0, character.length)),
                                     character.codePoint}};
        // Only windows-1252 gets here; it has no shift state, so a byte may go in past the
        // converter.
        converted.bytes += *control;
        rest.remove_prefix(character.length);
    }
    // ISO-2022-JP may still need the escape that returns it to ASCII.
    converter.finish(converted.bytes);
    return converted;
}

std::string displayText(std::string_view pageBytes, const PageEncoding& encoding) {
    if ((encoding.asciiCompatible() && isAscii(pageBytes)) ||
        (encoding.form == ByteForm::Utf8 && isValidUtf8(pageBytes)))
        return std::string(pageBytes);
    if (encoding.iconvName.empty())
        return asciiOnly(pageBytes);
    Iconv converter("UTF-8", encoding.iconvName);
    if (!converter.opened())
        return asciiOnly(pageBytes);
    std::string text;
    while (!pageBytes.empty()) {
        const int stop = converter.convert(pageBytes, text);
        if (stop == 0)
            break;
        if (const auto control = controlOfByte(encoding, static_cast<unsigned char>(pageBytes[0])))
            appendControl(*control, text);
        else
            text += replacementCharacter;
        if (stop == EINVAL) // the rest is one character cut off
            return text;
        // Only one byte is given up, so the second byte of a bad pair is read afresh: in
        // Shift_JIS, 81 20 shows U+FFFD and a space.
        pageBytes.remove_prefix(1);
        converter.reset();
    }
    converter.finish(text);
    return text;
}

} // namespace wendrix
