/*
 * Decodes the characters beside or under an occurrence to tell whether it stands alone as a word
 * or covers whole characters. startLine comes first for each line and keeps only a view, so the
 * line's bytes must outlive the questions about it. The list of character starts needs a walk over
 * the whole line, so it is made at the first question that needs it and reused until the next
 * startLine.
 */
#include "LineCharacters.h"

#include <algorithm>

namespace wendrix {

LineCharacters::LineCharacters(const std::optional<PageEncoding>& encoding)
    : characters_(encoding), multiByte_(encoding && encoding->multiByte()) {}

void LineCharacters::startLine(std::string_view line) {
    line_ = line;
    startsMade_ = false;
}

bool LineCharacters::isolated(std::size_t start, std::size_t size) {
    const std::optional<char32_t> previous = before(start);
    // A line's edges bound a word too: in "cat cats" the "cat" at 0 is isolated, the one at 4 is
    // not, because of the "s" at 7.
    if (previous && isWordCharacter(*previous))
        return false;
    const std::size_t end = start + size;
    return end >= line_.size() || !isWordCharacter(characters_.at(line_, end).codePoint);
}

std::optional<char32_t> LineCharacters::before(std::size_t offset) {
    if (offset == 0)
        return std::nullopt;
    if (characters_.singleByte())
        return characters_.at(line_, offset - 1).codePoint;
    std::size_t from = offset - 1;
    if (multiByte_) {
        const std::vector<std::size_t>& all = starts();
        // A trail byte can look like a lead or an ASCII byte, so stepping back byte by byte could
        // land inside a character. The last start below offset always exists, as 0 is a start.
        from = *(std::lower_bound(all.begin(), all.end(), offset) - 1);
    } else {
        // UTF-8: back over the continuation bytes of one character at most.
        while (from > 0 && offset - from < 4 &&
               (static_cast<unsigned char>(line_[from]) & 0xC0) == 0x80)
            --from;
    }
    const PageCharacter character = characters_.at(line_, from);
    // After "a" and a stray A9 byte, the walk back reaches "a", whose end is 1 and not 2; U+FFFD
    // then counts as no word character.
    return from + character.length == offset ? character.codePoint : U'\uFFFD';
}

bool LineCharacters::wholeCharacters(std::size_t start, std::string_view needle,
                                     bool caseSensitive) {
    const std::vector<std::size_t>& all = starts();
    const std::size_t end = start + needle.size();
    const auto first = std::lower_bound(all.begin(), all.end(), start);
    if (first == all.end() || *first != start)
        return false;
    if (end < line_.size() && !std::binary_search(first, all.end(), end))
        return false;
    if (caseSensitive) // equal bytes from a character's start are equal characters
        return true;
    // Folding ASCII letters also changes trail bytes: in Shift_JIS 83 61 would match 83 41, a
    // different character. Longer characters must therefore equal the needle's own bytes.
    for (auto at = first; at != all.end() && *at < end; ++at) {
        const std::size_t next = at + 1 == all.end() ? line_.size() : *(at + 1);
        if (next - *at > 1 &&
            line_.substr(*at, next - *at) != needle.substr(*at - start, next - *at))
            return false;
    }
    return true;
}

const std::vector<std::size_t>& LineCharacters::starts() {
    if (!startsMade_) {
        starts_.clear();
        for (std::size_t at = 0; at < line_.size(); at += characters_.at(line_, at).length)
            starts_.push_back(at);
        startsMade_ = true;
    }
    return starts_;
}

} // namespace wendrix
