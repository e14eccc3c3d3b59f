/*
 * Reads a robots.txt as a state machine that starts over at each line end: a name matched letter
 * by letter, a colon, then a value whose range goes to the PlaceList. The last line may lack a
 * line end, so finish has to be called.
 */
#include "RobotsLines.h"

#include "wendrix/encoding/AsciiText.h"

#include <string_view>

namespace wendrix {

namespace {

constexpr std::string_view sitemapField = "sitemap";

} // namespace

void RobotsLines::read(const Unit& unit) {
    const unsigned char c = unit.c;
    if (c == '\n' || c == '\r') {
        endValue();
        state_ = State::LineStart;
        return;
    }
    if (mark_.holds(unit))
        return;
    switch (state_) {
    case State::LineStart:
        if (isUnitWhitespace(c))
            return;
        matched_ = 0;
        state_ = State::Field;
        readField(c);
        return;
    case State::Field:
    case State::AfterField:
        readField(c);
        return;
    case State::Value:
        if (c == '#') {
            endValue();
            state_ = State::Rest;
        } else {
            value_.read(unit);
        }
        return;
    case State::Rest:
        return;
    }
}

void RobotsLines::readField(unsigned char c) {
    if (state_ == State::Field && matched_ < sitemapField.size() &&
        lowerAscii(static_cast<char>(c)) == sitemapField[matched_]) {
        ++matched_;
        return;
    }
    // matched_ stays at 7 after the full name, so "sitemaps:" fails at its last "s" and "site:" at
    // the colon, with 4 matched.
    const bool named = matched_ == sitemapField.size();
    if (named && isUnitWhitespace(c)) {
        state_ = State::AfterField;
    } else if (named && c == ':') {
        value_.start();
        state_ = State::Value;
    } else {
        state_ = State::Rest; // another field, or a comment ("#" is no letter of one)
    }
}

void RobotsLines::endValue() {
    // Adds only from Value, so the "\n" of a "\r\n" adds nothing twice.
    if (state_ == State::Value)
        places_.add(value_.place().start, value_.place().end);
    state_ = State::Rest;
}

void RobotsLines::finish() {
    endValue();
    state_ = State::LineStart;
}

} // namespace wendrix
