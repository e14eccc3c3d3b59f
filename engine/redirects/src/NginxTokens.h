#pragma once
// nginx's configuration as its own reader cuts it: words, ";", "{" and "}", comments from a
// "#" that begins a word, quotes and backslashes undone.

#include "MapReading.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace wendrix {

struct NginxToken {
    enum class Kind { Word, End, Open, Close, Done };
    Kind kind = Kind::Done;
    std::string text; // of a word
    std::int64_t line = 0;
};

class NginxTokens {
public:
    NginxTokens(std::string_view text, const MapReading& into) : text_(text), into_(into) {}
    NginxToken next();

private:
    bool atEnd() const { return at_ == text_.size(); }
    void skipSpaceAndComments();
    void escaped(std::string& word);
    std::string quoted();
    std::string plain();

    std::string_view text_;
    const MapReading& into_;
    std::size_t at_ = 0;
    std::int64_t line_ = 1;
};

} // namespace wendrix
