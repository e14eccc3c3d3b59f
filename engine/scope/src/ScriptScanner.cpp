/*
 * Finds the texts of strings and template literals in a script without parsing it, and adds their
 * ranges to the PlaceList. Code is read until a unit opens a literal, comment or regular
 * expression, whose own states then run to its end. To tell a division from a regular expression,
 * previous_ remembers whether an operand came last; to tell a block's "}" from a substitution's, a
 * bit is kept for each open brace. start must come before a new script, and finish after its last
 * unit.
 */
#include "ScriptScanner.h"

#include <algorithm>
#include <string_view>

namespace wendrix {

namespace {

bool isWordCharacter(unsigned char c) {
    // Bytes from 0x80 up count too, so a name with letters outside ASCII stays one word.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || c >= 0x80;
}

bool isLineEnd(unsigned char c) {
    return c == '\n' || c == '\r';
}

// The keywords after which an expression starts, so that a "/" starts a regular expression.
constexpr std::string_view keywordsBeforeExpressions[] = {
    "return", "typeof", "instanceof", "in", "of",   "new",   "delete",
    "void",   "throw",  "case",       "do", "else", "yield", "await",
};

// Braces nested deeper than these 256 are counted but their kind is not kept.
constexpr std::size_t braceBits = 4 * 64;

} // namespace

// The brace bits need no clearing, since pushBrace writes a bit before popBrace can read it.
// Previous::Other lets a script begin with a regular expression.
void ScriptScanner::start() {
    state_ = State::Code;
    previous_ = Previous::Other;
    lineStart_ = true;
    inWord_ = false;
    braceDepth_ = 0;
    openTemplates_ = 0;
}

void ScriptScanner::finish() {
    // A template left open makes doubtful all that was read since the outermost one opened, so the
    // places from there on are dropped, those in its substitutions too.
    if (openTemplates_ > 0)
        places_.dropFrom(placesBeforeTemplate_);
    start();
}

void ScriptScanner::read(const Unit& unit) {
    switch (state_) {
    case State::Code:
        readCode(unit);
        return;
    case State::Slash:
        if (unit.c == '/' || unit.c == '*') {
            state_ = unit.c == '/' ? State::LineComment : State::BlockComment;
            comment_.start();
            return;
        }
        // The unit after the "/" belongs to what follows, so it is read again in the new state.
        // previous_ is used before it is reset; after a division an operand is due, and a further
        // "/" would start a regular expression.
        state_ = previous_ == Previous::Operand ? State::Code : State::Regex;
        previous_ = Previous::Other;
        read(unit);
        return;
    case State::LineComment:
        if (isLineEnd(unit.c)) {
            state_ = State::Code;
            lineStart_ = true;
        }
        return;
    case State::BlockComment:
        if (comment_.endsWith(unit.c))
            state_ = State::Code;
        return;
    case State::Regex:
    case State::RegexEscape:
    case State::RegexClass:
    case State::RegexClassEscape:
        readRegex(unit.c);
        return;
    case State::HtmlOpen:
    case State::HtmlOpenBang:
    case State::HtmlOpenDash:
    case State::HtmlClose:
    case State::HtmlCloseDash:
        readHtmlComment(unit);
        return;
    default:
        readLiteral(unit);
        return;
    }
}

void ScriptScanner::readCode(const Unit& unit) {
    const unsigned char c = unit.c;
    if (isWordCharacter(c)) {
        if (!inWord_) {
            inWord_ = true;
            wordLength_ = 0;
        }
        if (wordLength_ < word_.size())
            word_[wordLength_] = static_cast<char>(c);
        // Counts on past the buffer's size, so that endWord can tell a cut word from a keyword.
        ++wordLength_;
        lineStart_ = false;
        return;
    }
    // Has to come before previous_ is copied below, as it is what sets previous_ for the word just
    // ended.
    endWord();
    if (isUnitWhitespace(c)) {
        lineStart_ = lineStart_ || isLineEnd(c);
        return;
    }
    const bool lineStart = lineStart_;
    const Previous before = previous_;
    lineStart_ = false;
    previous_ = Previous::Other;
    switch (c) {
    case '"':
    case '\'':
        quote_ = c;
        // An empty range just after the quote, which grows as the text is read.
        literal_ = {unit.end, unit.end};
        state_ = State::String;
        return;
    case '`':
        openTemplate(unit);
        return;
    case '/':
        previous_ = before; // for the unit after it to tell division from a regex
        state_ = State::Slash;
        return;
    case ')':
    case ']':
        previous_ = Previous::Operand;
        return;
    case '{':
        pushBrace(false);
        return;
    case '}':
        // After a substitution's "}" the template's text goes on, with a new range, as literals in
        // the substitution may have used literal_. After another "}" a "/" starts a regular
        // expression.
        if (popBrace()) {
            literal_ = {unit.end, unit.end};
            state_ = State::Template;
        }
        return;
    case '<':
        state_ = State::HtmlOpen;
        return;
    case '-':
        if (lineStart)
            state_ = State::HtmlClose;
        return;
    default:
        return;
    }
}

// A "/" after a word divides unless the word is a keyword that an expression follows; a
// number is a word here too.
void ScriptScanner::endWord() {
    if (!inWord_)
        return;
    inWord_ = false;
    const std::string_view word(word_.data(), std::min(wordLength_, word_.size()));
    const bool keyword =
        wordLength_ <= word_.size() &&
        std::find(std::begin(keywordsBeforeExpressions), std::end(keywordsBeforeExpressions),
                  word) != std::end(keywordsBeforeExpressions);
    previous_ = keyword ? Previous::Other : Previous::Operand;
}

// Strings and template literals; a line end ends a string unclosed, and its text is no place.
void ScriptScanner::readLiteral(const Unit& unit) {
    const unsigned char c = unit.c;
    switch (state_) {
    // A "\r\n" after a backslash is one escaped line end, so its "\n" must not end the string. Any
    // other unit is read as usual.
    case State::StringEscapedReturn:
        state_ = State::String;
        if (c == '\n')
            break;
        readLiteral(unit);
        return;
    case State::StringEscape:
    case State::TemplateEscape:
        // The escaped unit is taken as text whatever it is, so an escaped quote closes nothing.
        state_ = state_ == State::StringEscape
                     ? (c == '\r' ? State::StringEscapedReturn : State::String)
                     : State::Template;
        break;
    case State::String:
        if (c == quote_) {
            places_.add(literal_.start, unit.start);
            state_ = State::Code;
            previous_ = Previous::Operand;
            return;
        }
        if (isLineEnd(c)) {
            state_ = State::Code;
            lineStart_ = true;
            return;
        }
        state_ = c == '\\' ? State::StringEscape : State::String;
        break;
    case State::TemplateDollar:
        if (c == '{') {
            // Added before the substitution's code is read, which keeps the places in the page's
            // order: "`a${'b'}c`" gives "a", "b" and "c".
            places_.add(literal_.start, literal_.end); // the text before the "$"
            pushBrace(true);
            state_ = State::Code;
            return;
        }
        literal_.end = unit.start; // the "$" was text
        state_ = State::Template;
        // The unit may itself be a "$" or the closing "`": in "$${x}" the first "$" is text and
        // the second opens the substitution.
        readLiteral(unit);
        return;
    default: // Template
        if (c == '`') {
            closeTemplate(unit);
            return;
        }
        if (c == '$') {
            state_ = State::TemplateDollar;
            return;
        }
        state_ = c == '\\' ? State::TemplateEscape : State::Template;
        break;
    }
    literal_.end = unit.end;
}

void ScriptScanner::openTemplate(const Unit& unit) {
    // Only the outermost template notes the list's size; one inside a substitution must not move
    // it forward.
    if (openTemplates_++ == 0)
        placesBeforeTemplate_ = places_.size();
    literal_ = {unit.end, unit.end};
    state_ = State::Template;
}

void ScriptScanner::closeTemplate(const Unit& unit) {
    places_.add(literal_.start, unit.start);
    --openTemplates_;
    // A template inside a substitution returns to that substitution's code, and the brace bit
    // there leads back to the outer template.
    state_ = State::Code;
    previous_ = Previous::Operand;
}

// A regular expression literal runs to a "/" outside a class ([...]) and not escaped; a line
// end ends it unclosed.
void ScriptScanner::readRegex(unsigned char c) {
    // Tested before the escapes, so a backslash cannot carry the expression over a line end.
    if (isLineEnd(c)) {
        state_ = State::Code;
        lineStart_ = true;
        return;
    }
    switch (state_) {
    case State::RegexEscape:
        state_ = State::Regex;
        return;
    case State::RegexClassEscape:
        state_ = State::RegexClass;
        return;
    case State::RegexClass:
        // A "/" in a class is plain text: "/[/]/" ends at its third "/".
        state_ = c == '\\' ? State::RegexClassEscape : c == ']' ? State::Regex : State::RegexClass;
        return;
    default: // Regex
        if (c == '/') {
            state_ = State::Code;
            previous_ = Previous::Operand; // its flags, if any, are a word after it
            return;
        }
        state_ = c == '\\' ? State::RegexEscape : c == '[' ? State::RegexClass : State::Regex;
        return;
    }
}

// "<!--" anywhere and "-->" at a line's start begin a comment to the line's end, as in
// scripts of old pages hidden from browsers without scripts.
void ScriptScanner::readHtmlComment(const Unit& unit) {
    const unsigned char c = unit.c;
    const State state = state_;
    State next = State::Code;
    if (state == State::HtmlOpen && c == '!')
        next = State::HtmlOpenBang;
    else if ((state == State::HtmlOpenBang || state == State::HtmlClose) && c == '-')
        next = state == State::HtmlOpenBang ? State::HtmlOpenDash : State::HtmlCloseDash;
    else if ((state == State::HtmlOpenDash && c == '-') ||
             (state == State::HtmlCloseDash && c == '>'))
        next = State::LineComment;
    // Set before the unit is read as code, since readCode may choose another state. In "a < b" the
    // blank after the "<" comes back this way; the operators passed over hold no text.
    state_ = next;
    if (next == State::Code)
        readCode(unit);
}

void ScriptScanner::pushBrace(bool substitution) {
    if (braceDepth_ < braceBits) {
        std::uint64_t& bits = braces_[braceDepth_ / 64];
        const std::uint64_t bit = std::uint64_t{1} << braceDepth_ % 64;
        // Cleared as well as set, because an earlier brace at this depth may have left its bit.
        bits = substitution ? bits | bit : bits & ~bit;
    }
    ++braceDepth_;
}

bool ScriptScanner::popBrace() {
    // A "}" without its "{" is passed over, and the depth does not fall below 0.
    if (braceDepth_ == 0)
        return false;
    --braceDepth_;
    return braceDepth_ < braceBits && (braces_[braceDepth_ / 64] >> braceDepth_ % 64 & 1) != 0;
}

} // namespace wendrix
