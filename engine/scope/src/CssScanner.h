#pragma once
// The addresses of a style sheet, a <style> element's or a style attribute's: the inside of
// url(...), without its quotes or blanks, and an @import's string. Read as CSS tokenizes, so
// that comments, strings and escapes ("\)", "\"") do not cut or start one.

#include "BlockComment.h"
#include "PlaceList.h"
#include "Units.h"

namespace wendrix {

class CssScanner {
public:
    explicit CssScanner(PlaceList& places) : places_(places) {}
    void start();
    void read(const Unit& unit);
    // The style sheet's end: an open url( or string ends there, as CSS ends it.
    void finish();

private:
    enum class State : std::uint8_t {
        Normal,
        Escape, // after "\": the unit is part of a name, no syntax
        Slash,
        Comment,
        String,
        StringEscape,
        UrlStart, // after "url(": blanks, then a quote or the address
        Url,      // an unquoted address
        UrlEscape,
        UrlTrailing, // blanks after it, before ")"
        BadUrl,      // what CSS reads to ")" after a quote or blank inside it
        BadUrlEscape,
        AtKeyword,
        ImportPrelude, // after "@import": blanks and comments, then the string
    };
    void readNormal(const Unit& unit);
    void readName(unsigned char c);
    void readString(const Unit& unit);
    void readUrl(const Unit& unit);
    void readAt(const Unit& unit);
    void startString(const Unit& unit, bool address);
    void endPlace(std::uint64_t end);

    PlaceList& places_;
    State state_ = State::Normal;
    State afterComment_ = State::Normal;
    BlockComment comment_;
    // The name being read and whether it is "url" (or "import" after "@") so far.
    std::size_t nameLength_ = 0;
    bool nameMatches_ = false;
    unsigned char quote_ = 0;
    bool stringIsAddress_ = false;
    PlaceRange place_; // of the address being read: its start, and the end of its last byte
};

} // namespace wendrix
