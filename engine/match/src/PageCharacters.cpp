#include "wendrix/match/PageCharacters.h"

#include "Pcre2.h"
#include "wendrix/encoding/ControlBytes.h"
#include "wendrix/encoding/Iconv.h"
#include "wendrix/encoding/Utf8Validator.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>
#include <string>
#include <system_error>

namespace wendrix {

namespace {

constexpr char32_t replacement = 0xFFFD;

// The shifts fit the UTF-32LE the converters are opened with: AC 20 00 00 gives U+20AC.
char32_t fromUtf32(const unsigned char* bytes) {
    return static_cast<char32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24);
}

// Each byte of a single-byte encoding once, for the encodings met in the process.
std::shared_ptr<const std::array<char32_t, 256>> byteTable(const PageEncoding& encoding) {
    static std::mutex guard;
    static std::map<std::string_view, std::shared_ptr<const std::array<char32_t, 256>>> tables;
    const std::lock_guard lock(guard);
    auto& table = tables[encoding.name];
    if (table)
        return table;
    Iconv converter("UTF-32LE", encoding.iconvName);
    if (!converter.opened())
        throw ConverterMissing(errno, encoding.name);
    auto made = std::make_shared<std::array<char32_t, 256>>();
    for (int byte = 0; byte < 256; ++byte) {
        const char in = static_cast<char>(byte);
        std::string_view input(&in, 1);
        std::string out;
        converter.reset();
        (*made)[byte] =
            converter.convert(input, out) == 0 && out.size() == 4
                ? fromUtf32(reinterpret_cast<const unsigned char*>(out.data()))
                : controlOfByte(encoding, static_cast<unsigned char>(byte)).value_or(replacement);
    }
    table = std::move(made);
    return table;
}

// A stray continuation byte is given length 2 here and then fails validation. E2 82 AC gives
// U+20AC with length 3, while E2 82 at the end of the text is too short and gives U+FFFD with
// length 1.
PageCharacter utf8At(std::string_view text, std::size_t offset) {
    const auto lead = static_cast<unsigned char>(text[offset]);
    if (lead < 0x80)
        return {lead, 1};
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    const std::string_view bytes = text.substr(offset, length);
    if (bytes.size() < length || !isValidUtf8(bytes))
        return {replacement, 1};
    return {firstUtf8Character(bytes).codePoint, length};
}

} // namespace

PageCharacters::PageCharacters(const std::optional<PageEncoding>& encoding) {
    // Without a converter, at() falls through to reading UTF-8.
    if (!encoding)
        return;
    form_ = encoding->form;
    if (form_ == ByteForm::SingleByte)
        bytes_ = byteTable(*encoding);
    else if (form_ == ByteForm::MultiByte) {
        converter_ = std::make_unique<Iconv>("UTF-32LE", encoding->iconvName);
        if (!converter_->opened())
            throw ConverterMissing(errno, encoding->name);
    }
}

PageCharacter PageCharacters::at(std::string_view text, std::size_t offset) {
    const auto lead = static_cast<unsigned char>(text[offset]);
    if (form_ == ByteForm::SingleByte)
        return {(*bytes_)[lead], 1};
    if (!converter_)
        return utf8At(text, offset);
    if (lead < 0x80) // no legacy multi-byte character starts with an ASCII byte
        return {lead, 1};
    // Room for one code point stops the converter after one character; two serve one that
    // decodes into two (a few of Big5-HKSCS), of which the first is taken.
    // No character of these encodings is longer than 4 bytes; handed the rest of a long line,
    // glibc's converters decode far ahead of the one character asked for, and a line's
    // characters would cost the square of its length.
    const std::size_t within = std::min<std::size_t>(text.size() - offset, 16);
    for (std::size_t room : {4, 8}) {
        char* in = const_cast<char*>(text.data() + offset); // iconv does not write through it
        std::size_t inLeft = within;
        unsigned char out[8];
        char* next = reinterpret_cast<char*>(out);
        const std::size_t result = iconv(converter_->handle(), &in, &inLeft, &next, &room);
        const int error = errno;
        converter_->reset();
        const std::size_t used = within - inLeft;
        if (used > 0 && next - reinterpret_cast<char*>(out) >= 4)
            return {fromUtf32(out), used};
        if (result != static_cast<std::size_t>(-1) || error != E2BIG)
            break;
    }
    return {replacement, 1};
}

// ASCII is settled without PCRE2, which spares most calls in plain text a match. U+FFFD is no word
// character, so undecodable bytes bound a word.
bool isWordCharacter(char32_t codePoint) {
    if (codePoint < 0x80)
        return (codePoint >= '0' && codePoint <= '9') || (codePoint >= 'A' && codePoint <= 'Z') ||
               (codePoint >= 'a' && codePoint <= 'z') || codePoint == '_';
    if (codePoint == replacement)
        return false;
    // PCRE2's own reading, so that literal texts and patterns agree on what a word is.
    static const pcre2::Compiled word = pcre2::compile("\\w", pcre2::characterOptions);
    std::string text;
    appendUtf8(codePoint, text);
    pcre2::MatchData data(pcre2_match_data_create(1, nullptr));
    // A match returns 1, the whole match being the only pair; no match and errors are negative. If
    // the pattern or the match data could not be made, the answer is false.
    return data && word.code &&
           pcre2_match(word.code.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0,
                       PCRE2_ANCHORED, data.get(), nullptr) > 0;
}

// The ranges pick the shortest form, which UTF-8 requires. U+20AC falls in the third: 0xE0 | 2,
// 0x80 | 0x02 and 0x80 | 0x2C give E2 82 AC. The value is not checked, so it must be a valid code
// point.
void appendUtf8(char32_t codePoint, std::string& out) {
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (codePoint < 0x80) {
        out += byte(codePoint);
    } else if (codePoint < 0x800) {
        out += byte(0xC0 | codePoint >> 6);
        out += byte(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += byte(0xE0 | codePoint >> 12);
        out += byte(0x80 | (codePoint >> 6 & 0x3F));
        out += byte(0x80 | (codePoint & 0x3F));
    } else {
        out += byte(0xF0 | codePoint >> 18);
        out += byte(0x80 | (codePoint >> 12 & 0x3F));
        out += byte(0x80 | (codePoint >> 6 & 0x3F));
        out += byte(0x80 | (codePoint & 0x3F));
    }
}

} // namespace wendrix
