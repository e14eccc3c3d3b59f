#include "wendrix/match/LineCharacters.h"

#include <algorithm>

namespace wendrix {

LineCharacters::LineCharacters(const std::optional<PageEncoding>& encoding)
    : characters_(encoding), multiByte_(encoding && encoding->multiByte()) {}

void LineCharacters::startLine(std::string_view line) {
    line_ = line;
    words_ = 0;
    walked_ = 0;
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
        walkTo(offset);
        from = std::min(offset, walked_) - 1;
        while (!marked(from)) // the line's first byte starts a character
            --from;
    } else {
        // UTF-8: back over the continuation bytes of one character at most.
        while (from > 0 && offset - from < 4 &&
               (static_cast<unsigned char>(line_[from]) & 0xC0) == 0x80)
            --from;
    }
    const PageCharacter character = characters_.at(line_, from);
    return from + character.length == offset ? character.codePoint : U'\uFFFD';
}

bool LineCharacters::wholeCharacters(std::size_t start, std::string_view needle,
                                     bool caseSensitive) {
    if (start > line_.size() || needle.size() > line_.size() - start || !startsCharacter(start))
        return false;
    if (caseSensitive) // equal bytes from a character's start are equal characters
        return true;
    const std::size_t end = start + needle.size();
    walkTo(end);
    std::size_t at = start;
    while (at < end) {
        const std::size_t next = nextStart(at);
        if (next - at > 1 && line_.substr(at, next - at) != needle.substr(at - start, next - at))
            return false;
        at = next;
    }
    return at == end;
}

bool LineCharacters::startsCharacter(std::size_t offset) {
    if (offset < walked_)
        return marked(offset);
    walkTo(offset);
    return walked_ == offset;
}

void LineCharacters::walkTo(std::size_t offset) {
    const std::size_t limit = std::min(offset, line_.size());
    if (walked_ < limit && words_ == 0)
        clearThrough(0);
    while (walked_ < limit) {
        starts_[walked_ / 64] |= std::uint64_t{1} << walked_ % 64;
        walked_ += characters_.at(line_, walked_).length;
        // The bytes a character spans may reach a word that no start of this line is in yet.
        if (walked_ / 64 >= words_)
            clearThrough(walked_ / 64);
    }
}

// Until the walk comes to a word, it holds what an earlier line left.
void LineCharacters::clearThrough(std::size_t word) {
    if (word >= starts_.size())
        starts_.resize(word + 1);
    std::fill(starts_.begin() + static_cast<std::ptrdiff_t>(words_),
              starts_.begin() + static_cast<std::ptrdiff_t>(word) + 1, 0);
    words_ = word + 1;
}

// The start of the character after the one at offset, which is below walked_.
std::size_t LineCharacters::nextStart(std::size_t offset) const {
    std::size_t next = offset + 1;
    while (next < walked_ && !marked(next))
        ++next;
    return next;
}

} // namespace wendrix
