/*
 * Turns a stream of units into calls on an XmlSink, as a state machine that never looks ahead.
 * read() hands each unit to the handler for state_, and a unit that ends one construct is often
 * passed on within the same call, so that it also opens or closes the next. Little is held back: a
 * "<" until the unit after it is known, the name being read, and a count of a CDATA section's
 * brackets. finish() has to follow the last unit, or a "<" or brackets still held would be lost.
 */
#include "XmlMarkup.h"

namespace wendrix {

namespace {

// Digits and blanks start no name, so the "<" of "1 < 2" stays text.
bool startsName(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' ||
           c >= notAscii;
}

} // namespace

// "xlink:href" is kept as "href". A 17th byte makes text() empty, but a later ":" clears that too,
// so a long prefix does not spoil a short local name.
void LocalName::append(unsigned char c) {
    if (c == ':') { // what came before was the prefix
        clear();
        return;
    }
    if (size_ == bytes_.size()) {
        whole_ = false;
        return;
    }
    bytes_[size_++] = static_cast<char>(c);
}

void XmlMarkup::read(const Unit& unit) {
    const unsigned char c = unit.c;
    switch (state_) {
    case State::Text:
        if (c == '<') {
            lessThan_ = unit;
            state_ = State::LessThan;
        } else {
            sink_.textUnit(unit);
        }
        return;
    case State::LessThan:
        readLessThan(unit);
        return;
    case State::StartName:
    case State::InTag:
    case State::EmptyTag:
        readTag(unit);
        return;
    case State::AttributeName:
    case State::BeforeEquals:
    case State::BeforeValue:
    case State::Value:
        readAttribute(unit);
        return;
    case State::EndTag:
        // The name is skipped: the sink learns only that an element closed and must keep track of
        // nesting itself.
        if (c == '>') {
            sink_.endTag();
            state_ = State::Text;
        }
        return;
    case State::Bang:
        readBang(unit);
        return;
    case State::Comment:
        closeAfter(c, '-', 2);
        return;
    case State::Cdata:
        readCdata(unit);
        return;
    case State::Declaration:
        readDeclaration(unit);
        return;
    case State::Instruction:
        closeAfter(c, '?', 1);
        return;
    }
}

// A "<" that starts no markup is text, and so is what follows it.
void XmlMarkup::readLessThan(const Unit& unit) {
    const unsigned char c = unit.c;
    if (c != '/' && c != '!' && c != '?' && !startsName(c)) {
        // The state is set before read() is called again, so that the unit is taken as text or as
        // a new "<": in "<<b>" the first "<" is text and the second opens the tag.
        state_ = State::Text;
        sink_.textUnit(lessThan_);
        read(unit);
        return;
    }
    sink_.textBreak();
    // Comments, instructions and CDATA sections share these counters, so each must start from
    // zero.
    matched_ = marks_ = 0;
    state_ = c == '/' ? State::EndTag : c == '!' ? State::Bang : State::Instruction;
    if (startsName(c))
        beginName(c, State::StartName);
}

void XmlMarkup::beginName(unsigned char c, State state) {
    name_.clear();
    name_.append(c);
    state_ = state;
}

// Whether c goes on with the name being read, which runs to a blank, ">", "/" or, of an
// attribute, "=".
bool XmlMarkup::extendsName(unsigned char c, bool attribute) {
    // The character that ends the name is not consumed; the caller has to go on with it.
    if (isUnitWhitespace(c) || c == '>' || c == '/' || (attribute && c == '='))
        return false;
    name_.append(c);
    return true;
}

void XmlMarkup::readTag(const Unit& unit) {
    const unsigned char c = unit.c;
    if (state_ == State::StartName) {
        // The unit that ends the name is also read as part of the tag. In "<br/>" the "/" reports
        // "br" and sets EmptyTag, and the ">" then gives tagEnd(true), with no endTag() after it.
        if (extendsName(c, false))
            return;
        sink_.startTag(name_.text());
        state_ = State::InTag;
    }
    if (state_ == State::EmptyTag && c == '>') {
        sink_.tagEnd(true);
        state_ = State::Text;
        return;
    }
    state_ = State::InTag; // a "/" not before ">" ends nothing
    if (isUnitWhitespace(c))
        return;
    if (c == '>') {
        sink_.tagEnd(false);
        state_ = State::Text;
    } else if (c == '/') {
        state_ = State::EmptyTag;
    } else {
        beginName(c, State::AttributeName);
    }
}

void XmlMarkup::readAttribute(const Unit& unit) {
    const unsigned char c = unit.c;
    switch (state_) {
    case State::AttributeName:
        if (extendsName(c, true))
            return;
        sink_.attribute(name_.text());
        state_ = State::BeforeEquals;
        // Read again as what follows the name: the "=" of b="x" moves straight on to BeforeValue.
        readAttribute(unit);
        return;
    case State::BeforeEquals:
    case State::BeforeValue:
        if (isUnitWhitespace(c))
            return;
        if (c == '=' && state_ == State::BeforeEquals) {
            state_ = State::BeforeValue;
        } else if ((c == '"' || c == '\'') && state_ == State::BeforeValue) {
            quote_ = c;
            state_ = State::Value;
        } else { // XML quotes every value: one without quotes is none
            // An attribute without a value still gets its valueEnd(), before anything else of the
            // tag is reported. In "<a b c='x'>" the "c" ends b and then begins the next name.
            sink_.valueEnd();
            state_ = State::InTag;
            readTag(unit);
        }
        return;
    default: // Value
        if (c == quote_) {
            sink_.valueEnd();
            state_ = State::InTag;
        } else {
            sink_.valueUnit(unit);
        }
        return;
    }
}

void XmlMarkup::readBang(const Unit& unit) {
    const unsigned char c = unit.c;
    // The first character chooses the keyword, once. The "D" of "<!DOCTYPE" leaves it empty, so
    // nothing can match and the unit goes on to the declaration.
    if (matched_ == 0)
        keyword_ = c == '-' ? "--" : c == '[' ? "[CDATA[" : "";
    if (matched_ < keyword_.size() && c == static_cast<unsigned char>(keyword_[matched_])) {
        if (++matched_ == keyword_.size())
            state_ = keyword_.size() == 2 ? State::Comment : State::Cdata;
        return;
    }
    quote_ = 0; // a doctype or another declaration, read to its end
    inSubset_ = false;
    state_ = State::Declaration;
    readDeclaration(unit);
}

// A comment's "-->" or an instruction's "?>": count marks before ">".
void XmlMarkup::closeAfter(unsigned char c, unsigned char mark, std::size_t count) {
    // The opening's own marks are not counted, so "<!-->" leaves the comment open, while "--->"
    // closes it with one mark to spare.
    if (c == '>' && marks_ >= count)
        state_ = State::Text;
    marks_ = c == mark ? marks_ + 1 : 0;
}

// Its "]" are held until a ">" tells whether they end it or are its text.
void XmlMarkup::readCdata(const Unit& unit) {
    const unsigned char c = unit.c;
    if (c == ']') {
        if (marks_++ == 0)
            marksStart_ = unit.start;
        return;
    }
    if (c == '>' && marks_ >= 2) {
        // Only the last two brackets belong to the end: of "a]]]>" the first "]" is given out as
        // text.
        releaseBrackets(marks_ - 2);
        sink_.textBreak();
        state_ = State::Text;
        return;
    }
    releaseBrackets(marks_);
    sink_.textUnit(unit);
}

void XmlMarkup::releaseBrackets(std::size_t count) {
    // Places are counted up from the first bracket, which needs each one held to be a single byte
    // of the page directly after the one before.
    for (std::size_t i = 0; i < count; ++i)
        sink_.textUnit(Unit{']', marksStart_ + i, marksStart_ + i + 1});
    marks_ = 0;
}

void XmlMarkup::readDeclaration(const Unit& unit) {
    const unsigned char c = unit.c;
    // Quotes come first, so that brackets and ">" inside them count for nothing. In <!DOCTYPE a
    // [<!ENTITY b "]>">]> only the last ">" ends the declaration.
    if (quote_ != 0) {
        if (c == quote_)
            quote_ = 0;
    } else if (c == '"' || c == '\'') {
        quote_ = c;
    } else if (c == '[' || c == ']') {
        inSubset_ = c == '[';
    } else if (c == '>' && !inSubset_) {
        state_ = State::Text;
    }
}

// A "<" still held has sent no textBreak() yet, so it joins the run before it: a page ending in
// "a<" gives both characters as one run.
void XmlMarkup::finish() {
    if (state_ == State::LessThan)
        sink_.textUnit(lessThan_);
    else if (state_ == State::Cdata)
        releaseBrackets(marks_);
    sink_.textBreak();
    state_ = State::Text;
}

} // namespace wendrix
