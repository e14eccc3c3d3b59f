/*
 * Carries byte strings into JSON fields and back. Writing ends in putPageText, which putText calls
 * with UTF-8 as the encoding: it stores a readable form and adds a base64 copy when that form
 * would not give the same bytes back. Reading starts in textOf, which prefers the copy, and
 * pageTextOf builds on it to return a page's own bytes. Both directions form the second key with
 * the same suffix, so they must agree on it.
 */
#include "wendrix/plan/JsonText.h"

#include "wendrix/encoding/Utf8Validator.h"

#include <array>

namespace wendrix {

namespace {

constexpr std::string_view digits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each base64 digit's value, or -1.
constexpr std::array<int, 256> digitValues() {
    std::array<int, 256> values{};
    // Zero is the value of 'A', so bytes outside the alphabet need a mark of their own.
    values.fill(-1);
    for (std::size_t i = 0; i < digits.size(); ++i)
        values[static_cast<unsigned char>(digits[i])] = static_cast<int>(i);
    return values;
}

const std::string bytesSuffix = "_bytes";

} // namespace

std::string base64(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        // A short last group is filled up with zero bytes, so that its digits are cut from 24 bits
        // like the others.
        for (std::size_t j = 0; j < 3; ++j)
            group = group << 8 | (j < left ? static_cast<unsigned char>(bytes[i + j]) : 0U);
        // It takes left + 1 digits to hold left bytes, and '=' fills the rest: "M" (0x4D) makes
        // the group 0x4D0000, whose first two digits are 19 and 16, giving "TQ==".
        for (std::size_t j = 0; j < 4; ++j)
            text.push_back(j <= left ? digits[group >> (18 - 6 * j) & 63] : '=');
    }
    return text;
}

std::optional<std::string> fromBase64(std::string_view text) {
    static constexpr std::array<int, 256> values = digitValues();
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Only the last group may be padded. An '=' anywhere else is looked up as a digit, finds
        // -1 and refuses the text, as in "TQ=A".
        const std::size_t padding = !last ? 0 : text[i + 3] != '=' ? 0 : text[i + 2] != '=' ? 1 : 2;
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const int value = j < 4 - padding ? values[static_cast<unsigned char>(text[i + j])] : 0;
            if (value < 0)
                return std::nullopt;
            group = group << 6 | static_cast<std::uint32_t>(value);
        }
        for (std::size_t j = 0; j < 3 - padding; ++j)
            bytes.push_back(static_cast<char>(group >> (16 - 8 * j) & 0xFF));
    }
    return bytes;
}

void putText(nlohmann::ordered_json& object, const std::string& key, std::string_view bytes) {
    putPageText(object, key, bytes, utf8Encoding());
}

nlohmann::ordered_json textObjects(const std::vector<std::string>& texts, const std::string& key) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const std::string& text : texts) {
        nlohmann::ordered_json one = nlohmann::ordered_json::object();
        putText(one, key, text);
        list.push_back(std::move(one));
    }
    return list;
}

void putPageText(nlohmann::ordered_json& object, const std::string& key, std::string_view bytes,
                 const PageEncoding& encoding) {
    if (encoding.form == ByteForm::Utf8 && isValidUtf8(bytes)) {
        object[key] = std::string(bytes);
        return;
    }
    const std::string utf8 = displayText(bytes, encoding);
    object[key] = utf8;
    // In UTF-8 only bytes that failed the check above get here, so their copy is written without a
    // comparison.
    if (encoding.form == ByteForm::Utf8 || textInEncoding(utf8, encoding).bytes != bytes)
        object[key + bytesSuffix] = base64(bytes);
}

std::optional<std::string> textOf(const nlohmann::ordered_json& object, const std::string& key) {
    const auto bytes = object.find(key + bytesSuffix);
    // A copy that is present but unusable gives nullopt, not key's text, which may hold
    // replacement characters.
    if (bytes != object.end())
        return bytes->is_string() ? fromBase64(bytes->get_ref<const std::string&>()) : std::nullopt;
    const auto text = object.find(key);
    if (text == object.end() || !text->is_string())
        return std::nullopt;
    return text->get<std::string>();
}

std::optional<TextInPage> pageTextOf(const nlohmann::ordered_json& object, const std::string& key,
                                     const PageEncoding& encoding) {
    std::optional<std::string> text = textOf(object, key);
    if (!text)
        return std::nullopt;
    // These bytes are already in the page's encoding, so converting them as if they were UTF-8
    // would damage them.
    if (object.contains(key + bytesSuffix))
        return TextInPage{std::move(*text), std::nullopt};
    return textInEncoding(*text, encoding);
}

} // namespace wendrix
