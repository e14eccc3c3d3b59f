/*
 * Finds the addresses of a style sheet one character at a time, keeping a state, the length and
 * match of the current name, and the range of the address being read, but none of the text. read
 * sends each unit to the reader of its state; a reader that meets a character belonging to another
 * state changes state_ and has the same unit read again. A range reaches places_ through endPlace,
 * once its end is known. finish must follow the last read, or an address still open is lost.
 */
#include "CssScanner.h"

#include <string_view>

namespace wendrix {

namespace {

constexpr std::string_view urlName = "url";
constexpr std::string_view importName = "import";

bool isNameCharacter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c >= 0x80;
}

bool isNewline(unsigned char c) {
    return c == '\n' || c == '\r' || c == '\f';
}

} // namespace

// place_, quote_, afterComment_ and stringIsAddress_ may stay stale, since each is set on the way
// into the states that read it.
void CssScanner::start() {
    state_ = State::Normal;
    nameLength_ = 0;
    nameMatches_ = false;
}

void CssScanner::read(const Unit& unit) {
    switch (state_) {
    case State::Normal:
        readNormal(unit);
        return;
    case State::Escape:
        readName(notAscii); // an escaped character is part of a name, and no "url" or "import"
        state_ = State::Normal;
        return;
    case State::Slash:
        if (unit.c == '*') {
            comment_.start();
            state_ = State::Comment;
            return;
        }
        state_ = afterComment_;
        read(unit);
        return;
    case State::Comment:
        if (comment_.endsWith(unit.c))
            state_ = afterComment_;
        return;
    case State::String:
    case State::StringEscape:
        readString(unit);
        return;
    case State::AtKeyword:
    case State::ImportPrelude:
        readAt(unit);
        return;
    default:
        readUrl(unit);
        return;
    }
}

void CssScanner::readNormal(const Unit& unit) {
    const unsigned char c = unit.c;
    if (isNameCharacter(c)) {
        readName(c);
        return;
    }
    const bool function = c == '(' && nameMatches_ && nameLength_ == urlName.size();
    nameLength_ = 0;
    nameMatches_ = false;
    switch (c) {
    case '(':
        if (function)
            state_ = State::UrlStart;
        return;
    case '\\':
        state_ = State::Escape;
        return;
    case '/':
        afterComment_ = State::Normal;
        state_ = State::Slash;
        return;
    case '"':
    case '\'':
        startString(unit, false);
        return;
    case '@':
        state_ = State::AtKeyword;
        return;
    case '#': // "#url(" is a hash and a parenthesis, not a function
        readName(notAscii);
        return;
    default:
        return;
    }
}

// One more character of the name being read in Normal or after "@".
void CssScanner::readName(unsigned char c) {
    const std::string_view wanted = state_ == State::AtKeyword ? importName : urlName;
    // "URL" matches at 3 characters; "curl" fails at its first and stays false; "urls" fails at
    // its fourth, past the wanted length. Of the name characters, | 0x20 turns only capitals into
    // letters they were not.
    nameMatches_ = (nameLength_ == 0 || nameMatches_) && nameLength_ < wanted.size() &&
                   (c | 0x20) == wanted[nameLength_];
    ++nameLength_;
}

void CssScanner::startString(const Unit& unit, bool address) {
    quote_ = unit.c;
    stringIsAddress_ = address;
    place_ = {unit.end, unit.end};
    state_ = State::String;
}

void CssScanner::readString(const Unit& unit) {
    const unsigned char c = unit.c;
    if (state_ == State::StringEscape) {
        state_ = State::String; // an escaped newline goes on with the string
    } else if (c == '\\') {
        state_ = State::StringEscape;
    } else if (c == quote_) {
        if (stringIsAddress_)
            endPlace(unit.start);
        state_ = State::Normal;
        return;
    } else if (isNewline(c)) {
        state_ = State::Normal; // a bad string, which holds no address
        return;
    }
    place_.end = unit.end;
}

void CssScanner::readUrl(const Unit& unit) {
    const unsigned char c = unit.c;
    const bool blank = isUnitWhitespace(c);
    switch (state_) {
    case State::UrlStart:
        if (blank)
            return;
        if (c == '"' || c == '\'') {
            startString(unit, true);
            return;
        }
        // Start and end coincide until a character is taken, so "url()" hands endPlace an empty
        // range.
        place_ = {unit.start, unit.start};
        state_ = State::Url;
        readUrl(unit);
        return;
    case State::Url:
        if (c == ')') {
            endPlace(place_.end);
            state_ = State::Normal;
        } else if (blank) {
            state_ = State::UrlTrailing;
        } else if (c == '"' || c == '\'' || c == '(') {
            state_ = State::BadUrl;
        } else {
            state_ = c == '\\' ? State::UrlEscape : State::Url;
            place_.end = unit.end;
        }
        return;
    case State::UrlEscape:
        place_.end = unit.end;
        state_ = State::Url;
        return;
    case State::UrlTrailing:
        if (c == ')') {
            endPlace(place_.end);
            state_ = State::Normal;
        } else if (!blank) {
            // Read again as part of the bad URL, so that in "url(a \) b)" the "\" still escapes
            // the first ")" and the last one ends it.
            state_ = State::BadUrl;
            readUrl(unit);
        }
        return;
    case State::BadUrl:
        state_ = c == ')' ? State::Normal : c == '\\' ? State::BadUrlEscape : State::BadUrl;
        return;
    default: // BadUrlEscape
        state_ = State::BadUrl;
        return;
    }
}

void CssScanner::readAt(const Unit& unit) {
    const unsigned char c = unit.c;
    if (state_ == State::AtKeyword) {
        if (isNameCharacter(c)) {
            readName(c);
            return;
        }
        const bool import = nameMatches_ && nameLength_ == importName.size();
        // Without this reset the "u" of "@import url(a.css)" would count as the seventh character
        // of a name, and its url( would be missed.
        nameLength_ = 0;
        nameMatches_ = false;
        state_ = import ? State::ImportPrelude : State::Normal;
        read(unit);
        return;
    }
    if (isUnitWhitespace(c))
        return;
    if (c == '/') {
        afterComment_ = State::ImportPrelude;
        state_ = State::Slash;
        return;
    }
    if (c == '"' || c == '\'') {
        startString(unit, true);
        return;
    }
    state_ = State::Normal; // url(...) is read as anywhere else
    read(unit);
}

void CssScanner::endPlace(std::uint64_t end) {
    places_.add(place_.start, end);
}

// CSS ends an open url( or string at the sheet's end as if it were closed there.
void CssScanner::finish() {
    // In UrlTrailing place_.end already leaves out the blanks. UrlStart is not listed, because
    // place_ is not set for this address until its first character.
    if (state_ == State::Url || state_ == State::UrlEscape || state_ == State::UrlTrailing ||
        ((state_ == State::String || state_ == State::StringEscape) && stringIsAddress_))
        endPlace(place_.end);
    start();
}

} // namespace wendrix
