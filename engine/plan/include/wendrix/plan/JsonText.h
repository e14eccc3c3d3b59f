#pragma once
// Texts in JSON, whose strings must be UTF-8: names of files and the bytes of pages come from
// whoever made them and need not be. A text is written as UTF-8 where it can be read back
// byte for byte; where it cannot, its bytes go beside it, base64, under the key with
// "_bytes" added, and are what a reader takes.

#include "wendrix/encoding/PageEncoding.h"
#include "wendrix/encoding/TextConversion.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix {

std::string base64(std::string_view bytes);
// nullopt when text is not base64 (with its padding).
std::optional<std::string> fromBase64(std::string_view text);

// bytes as UTF-8 under key: a text that is not valid UTF-8 goes there with U+FFFD for each
// byte that does not decode, and whole under key_bytes.
void putText(nlohmann::ordered_json& object, const std::string& key, std::string_view bytes);

// Each text an object of its own, under key, so that one not valid UTF-8 keeps its bytes.
nlohmann::ordered_json textObjects(const std::vector<std::string>& texts, const std::string& key);

// bytes in a page's encoding, converted to UTF-8 under key; under key_bytes too when the
// conversion does not give them back.
void putPageText(nlohmann::ordered_json& object, const std::string& key, std::string_view bytes,
                 const PageEncoding& encoding);

// The bytes a text was written from: key_bytes where present, else key. nullopt when
// neither is there as a string, or key_bytes is not base64.
std::optional<std::string> textOf(const nlohmann::ordered_json& object, const std::string& key);

// The bytes of a page that a text was written from, as putPageText wrote it: key_bytes where
// present, else key's UTF-8 in the page's encoding, with the first character it cannot hold
// where there is one. nullopt as textOf.
std::optional<TextInPage> pageTextOf(const nlohmann::ordered_json& object, const std::string& key,
                                     const PageEncoding& encoding);

} // namespace wendrix
