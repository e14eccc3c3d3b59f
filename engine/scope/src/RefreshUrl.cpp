/*
 * Finds the address in a refresh one unit at a time, keeping offsets and not text. While "url" may
 * be either a prefix or the address's start, candidate_ covers it; place_ takes over once that is
 * settled.
 */
#include "RefreshUrl.h"

namespace wendrix {

namespace {

bool isTimeCharacter(unsigned char c) {
    return (c >= '0' && c <= '9') || c == '.';
}

bool isLetter(unsigned char c, char lower) {
    // Setting bit 0x20 lowers an ASCII capital: 'U' is 0x55 and becomes 0x75, 'u'.
    return (c | 0x20) == lower;
}

} // namespace

// A state that does not take the unit goes round again with the state it hands it to.
void RefreshUrl::read(const Unit& unit) {
    const unsigned char c = unit.c;
    const bool blank = isUnitWhitespace(c);
    for (;;) {
        switch (state_) {
        case State::BeforeTime:
            // Content that starts with neither a digit nor "." holds no address.
            if (!blank)
                state_ = isTimeCharacter(c) ? State::Time : State::Done;
            return;
        case State::Time:
            if (isTimeCharacter(c))
                return;
            state_ = blank || c == ';' || c == ',' ? State::AfterTime : State::Done;
            continue;
        case State::AfterTime:
        case State::AfterSeparator:
            if (blank)
                return;
            // One separator is skipped at most: in "5;;x" the second ";" starts the address. It
            // may also be missing, as in "5 x".
            if (state_ == State::AfterTime && (c == ';' || c == ',')) {
                state_ = State::AfterSeparator;
                return;
            }
            state_ = State::Candidate;
            continue;
        case State::Candidate:
            candidate_ = {unit.start, unit.end};
            if (!isLetter(c, 'u')) {
                state_ = State::Quote;
                continue;
            }
            state_ = State::ExpectR;
            return;
        case State::ExpectR:
        case State::ExpectL:
            // In "5;up.html" the "p" is no "r", so the "u" becomes the address's start and the "p"
            // is read again as its next unit.
            if (!isLetter(c, state_ == State::ExpectR ? 'r' : 'l')) {
                addressFromCandidate();
                continue;
            }
            candidate_.end = unit.end;
            state_ = state_ == State::ExpectR ? State::ExpectL : State::BeforeEquals;
            return;
        case State::BeforeEquals:
            if (blank)
                return;
            if (c != '=') {
                addressFromCandidate();
                continue;
            }
            state_ = State::AfterEquals;
            return;
        case State::AfterEquals:
            if (!blank) {
                state_ = State::Quote;
                continue;
            }
            return;
        case State::Quote:
            state_ = State::Address;
            if (c != '\'' && c != '"')
                continue;
            quote_ = c;
            return;
        case State::Address:
            // An address without an opening quote keeps the quotes in it, as quote_ is 0.
            if (quote_ != 0 && c == quote_) {
                state_ = State::Done;
            } else if (!blank) {
                if (place_.end == 0)
                    place_.start = unit.start;
                // The end moves only at units that are not blank, so blanks inside the address are
                // kept and those after it left out.
                place_.end = unit.end;
            }
            return;
        case State::Done:
            return;
        }
    }
}

void RefreshUrl::addressFromCandidate() {
    place_ = candidate_;
    state_ = State::Address;
}

} // namespace wendrix
