#pragma once
// The characters around an occurrence in one line of a page: whether its neighbours are word
// characters, and in a legacy multi-byte page whether it spans whole characters.

#include "wendrix/encoding/PageEncoding.h"
#include "wendrix/match/PageCharacters.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace wendrix {

class LineCharacters {
public:
    explicit LineCharacters(const std::optional<PageEncoding>& encoding);

    void startLine(std::string_view line);
    // Neither the character before start nor the one at start + size is a word character.
    bool isolated(std::size_t start, std::size_t size);
    // In a multi-byte page: the occurrence of needle at start begins and ends on character
    // bounds, and a case fold matched single-byte characters only (needle not folded).
    bool wholeCharacters(std::size_t start, std::string_view needle, bool caseSensitive);

private:
    std::optional<char32_t> before(std::size_t offset);
    const std::vector<std::size_t>& starts();

    PageCharacters characters_;
    bool multiByte_ = false;
    std::string_view line_;
    std::vector<std::size_t> starts_; // of a multi-byte line's characters, made when asked
    bool startsMade_ = false;
};

} // namespace wendrix
