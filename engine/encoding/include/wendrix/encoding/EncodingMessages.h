#pragma once
// The messages for a page that is left as it was because of its encoding.

#include "wendrix/encoding/PageEncoding.h"
#include "wendrix/encoding/TextConversion.h"

#include <string>

namespace wendrix {

// A search or replacement text has a character the page's encoding cannot hold.
std::string missingCharacterMessage(const std::string& path, const PageEncoding& encoding,
                                    const MissingCharacter& character);

// The page is in an encoding Wendrix does not rewrite (UTF-16, ISO-2022-JP, or one browsers
// refuse to read).
std::string notRewrittenMessage(const std::string& path, const PageEncoding& encoding);

} // namespace wendrix
