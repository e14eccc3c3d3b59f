#pragma once
// The addresses of an attribute's value: the whole value, the words of a list (ping,
// archive), or the candidates of a srcset, each without the blanks around it.

#include "PlaceList.h"
#include "Units.h"

namespace wendrix {

// The value as one address, without the blanks around it (as a URL is parsed).
class TrimmedValue {
public:
    void start() { place_ = {}; }
    void read(const Unit& unit) {
        if (isUnitWhitespace(unit.c))
            return;
        if (place_.end == 0)
            place_.start = unit.start;
        place_.end = unit.end;
    }
    void finish() {}
    PlaceRange place() const { return place_; }

private:
    PlaceRange place_;
};

// Each word of a list whose words are parted by blanks, and by commas where commas is set.
class WordList {
public:
    explicit WordList(PlaceList& places) : places_(places) {}
    void partAtCommas(bool commas) { commas_ = commas; }
    void start() { word_ = {}; }
    void read(const Unit& unit) {
        if (isUnitWhitespace(unit.c) || (commas_ && unit.c == ',')) {
            finish();
            return;
        }
        if (word_.end == 0)
            word_.start = unit.start;
        word_.end = unit.end;
    }
    void finish() {
        places_.add(word_.start, word_.end);
        word_ = {};
    }

private:
    PlaceList& places_;
    bool commas_ = false;
    PlaceRange word_;
};

// The URLs of a srcset as HTML parses one: a URL runs to a blank, and only commas at its end
// are taken off (data: URLs hold commas); a descriptor runs to a comma outside parentheses.
class SrcsetList {
public:
    explicit SrcsetList(PlaceList& places) : places_(places) {}
    void start() {
        state_ = State::BetweenCandidates;
        url_ = {};
    }
    void read(const Unit& unit);
    void finish();

private:
    enum class State : std::uint8_t {
        BetweenCandidates,
        Url,
        InDescriptor,
        InParentheses,
        AfterDescriptor,
    };
    void endUrl();

    PlaceList& places_;
    State state_ = State::BetweenCandidates;
    PlaceRange url_; // its end is after its last byte that is no comma
    bool endsWithComma_ = false;
};

} // namespace wendrix
