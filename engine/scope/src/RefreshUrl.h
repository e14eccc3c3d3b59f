#pragma once
// The address in a <meta http-equiv="refresh"> content, as browsers parse a refresh: a time,
// then ";" or "," and an address, which may stand after "url=" and in quotes:
// "5; url=http://x/", "0;URL='x'", "0; http://x/".

#include "PlaceList.h"
#include "Units.h"

namespace wendrix {

class RefreshUrl {
public:
    void start() {
        state_ = State::BeforeTime;
        place_ = {};
        quote_ = 0;
    }
    void read(const Unit& unit);
    void finish() {}
    // Empty when the content holds no address. A "u", "ur" or "url" that the content ends
    // with is the address.
    PlaceRange place() const {
        return state_ == State::ExpectR || state_ == State::ExpectL || state_ == State::BeforeEquals
                   ? candidate_
                   : place_;
    }

private:
    enum class State : std::uint8_t {
        BeforeTime,
        Time,
        AfterTime,      // blanks, then one ";" or ","
        AfterSeparator, // blanks
        Candidate,      // the address, or "url=" before it
        ExpectR,
        ExpectL,
        BeforeEquals,
        AfterEquals,
        Quote,
        Address,
        Done,
    };
    // A "u", "ur" or "url" that turned out to be the address's start.
    void addressFromCandidate();

    State state_ = State::BeforeTime;
    PlaceRange candidate_; // from the candidate's start to its last letter read
    unsigned char quote_ = 0;
    PlaceRange place_;
};

} // namespace wendrix
