/*
 * Splits a srcset value, read one unit at a time, into candidates and adds each address's range to
 * places_. Descriptors are skipped, and a comma inside their parentheses separates nothing.
 * finish() has to follow the last unit, as an address running to the value's end is added there.
 */
#include "AddressLists.h"

namespace wendrix {

void SrcsetList::read(const Unit& unit) {
    const unsigned char c = unit.c;
    const bool blank = isUnitWhitespace(c);
    switch (state_) {
    case State::BetweenCandidates:
        if (blank || c == ',')
            return;
        url_ = {unit.start, unit.end};
        state_ = State::Url;
        return;
    case State::Url:
        if (blank) {
            // Copied first, because endUrl() clears the flag.
            const bool endedByComma = endsWithComma_;
            endUrl();
            state_ = endedByComma ? State::BetweenCandidates : State::AfterDescriptor;
            return;
        }
        endsWithComma_ = c == ',';
        // In "a,b.png, " the end moves past the first comma once "b" is read, but stays before the
        // last one.
        if (!endsWithComma_)
            url_.end = unit.end;
        return;
    case State::AfterDescriptor:
        if (blank)
            return;
        state_ = State::InDescriptor;
        [[fallthrough]];
    case State::InDescriptor:
        state_ = blank      ? State::AfterDescriptor
                 : c == ',' ? State::BetweenCandidates
                 : c == '(' ? State::InParentheses
                            : State::InDescriptor;
        return;
    case State::InParentheses:
        if (c == ')')
            state_ = State::InDescriptor;
        return;
    }
}

void SrcsetList::finish() {
    if (state_ == State::Url)
        endUrl();
    state_ = State::BetweenCandidates;
}

void SrcsetList::endUrl() {
    places_.add(url_.start, url_.end);
    url_ = {};
    endsWithComma_ = false;
}

} // namespace wendrix
