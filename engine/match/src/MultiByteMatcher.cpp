#include "wendrix/match/MultiByteMatcher.h"

#include <cerrno>
#include <initializer_list>
#include <string>
#include <system_error>

namespace wendrix {

MultiByteMatcher::MultiByteMatcher(const PageEncoding& encoding)
    : converter_("UTF-32LE", encoding.iconvName) {
    if (!converter_.opened())
        throw ConverterMissing(errno, encoding.name);
}

void MultiByteMatcher::startLine(std::string_view line) {
    line_ = line;
    next_ = 0;
}

bool MultiByteMatcher::confirms(std::size_t offset, std::string_view needle, bool caseSensitive) {
    if (offset > line_.size() || needle.size() > line_.size() - offset)
        return false;
    while (next_ < offset)
        next_ += characterLength(next_);
    if (next_ != offset)
        return false;
    if (caseSensitive) // equal bytes from a character's start are equal characters
        return true;
    // next_ stays at offset: a later offset inside this candidate may still start a match.
    const std::size_t end = offset + needle.size();
    std::size_t at = offset;
    while (at < end) {
        const std::size_t length = characterLength(at);
        if (length > 1 && line_.substr(at, length) != needle.substr(at - offset, length))
            return false;
        at += length;
    }
    return at == end;
}

// Decoding into room for one code point stops the converter after one character; a byte
// that does not decode counts as one. Two code points of room serve a character that
// decodes into two (a few of Big5-HKSCS), when the converter does not hold the second back.
std::size_t MultiByteMatcher::characterLength(std::size_t at) {
    for (std::size_t room : {4, 8}) {
        char* in = const_cast<char*>(line_.data() + at); // iconv does not write through it
        std::size_t inLeft = line_.size() - at;
        char out[8];
        char* next = out;
        const std::size_t result = iconv(converter_.handle(), &in, &inLeft, &next, &room);
        const int error = errno;
        converter_.reset();
        const std::size_t used = line_.size() - at - inLeft;
        if (used > 0)
            return used;
        if (result != static_cast<std::size_t>(-1) || error != E2BIG)
            break;
    }
    return 1;
}

} // namespace wendrix
