// Comments, bogus comments, doctypes and CDATA sections: none holds a link place, but each
// must end where a browser ends it for what follows to be read right.

#include "TokenizerStates.h"
#include "wendrix/encoding/AsciiText.h"
#include "wendrix/scope/HtmlTokenizer.h"

#include <cstring>

namespace wendrix {

namespace {

constexpr std::string_view commentOpen = "--";
constexpr std::string_view doctypeName = "doctype"; // in either case
constexpr std::string_view cdataOpen = "[CDATA[";

const char* find(const char* at, const char* end, char wanted) {
    return static_cast<const char*>(std::memchr(at, wanted, static_cast<std::size_t>(end - at)));
}

} // namespace

// After "<!": which of the three keywords follows, a byte at a time, since the page may be
// cut inside one.
const char* HtmlTokenizer::declarationOpen(const char* at) {
    const char c = *at;
    if (matched_ == 0) {
        keyword_ = c == '-'                        ? commentOpen
                   : lowerAscii(c) == 'd'          ? doctypeName
                   : c == '[' && foreignDepth_ > 0 ? cdataOpen
                                                   : std::string_view();
    }
    const char expected = matched_ < keyword_.size() ? keyword_[matched_] : '\0';
    const bool matches = keyword_ == doctypeName ? lowerAscii(c) == expected : c == expected;
    if (!matches || keyword_.empty()) {
        startBogusComment(tokenStart_ + 2); // with what matched of the keyword
        return at;
    }
    if (++matched_ < keyword_.size())
        return at + 1;
    if (keyword_ == commentOpen) {
        dataStart_ = offsetOf(at) + 1;
        state_ = State::CommentStart;
    } else if (keyword_ == doctypeName) {
        state_ = State::Doctype;
    } else {
        sink_.markup(tokenStart_, offsetOf(at) + 1);
        state_ = State::CdataSection;
    }
    return at + 1;
}

const char* HtmlTokenizer::commentText(const char* at, const char* end) {
    const char* const dash = find(at, end, '-');
    if (!dash)
        return end;
    state_ = State::CommentEndDash;
    return dash + 1;
}

// The states around a comment's dashes: "-->" ends it, and so do "--!>", "<!-->" and "<!--->".
const char* HtmlTokenizer::commentDashes(const char* at) {
    const char c = *at;
    const std::uint64_t offset = offsetOf(at);
    State next = State::Comment; // which reads any byte but "-" as text, so it is taken here
    switch (state_) {
    case State::CommentStart:
    case State::CommentStartDash:
        if (c == '>') {
            emitComment(dataStart_, offset + 1);
            return at + 1;
        }
        next = c != '-'                        ? State::Comment
               : state_ == State::CommentStart ? State::CommentStartDash
                                               : State::CommentEnd;
        break;
    case State::CommentEndDash:
        next = c == '-' ? State::CommentEnd : State::Comment;
        break;
    case State::CommentEnd:
        if (c == '>') {
            emitComment(offset - 2, offset + 1);
            return at + 1;
        }
        next = c == '!' ? State::CommentEndBang : c == '-' ? State::CommentEnd : State::Comment;
        break;
    default: // CommentEndBang
        if (c == '>') {
            emitComment(offset - 3, offset + 1);
            return at + 1;
        }
        next = c == '-' ? State::CommentEndDash : State::Comment;
        break;
    }
    state_ = next;
    return at + 1;
}

const char* HtmlTokenizer::untilGreaterThan(const char* at, const char* end) {
    const char* const greaterThan = find(at, end, '>');
    if (!greaterThan)
        return end;
    const std::uint64_t offset = offsetOf(greaterThan);
    if (state_ == State::BogusComment) {
        emitComment(offset, offset + 1);
    } else {
        sink_.markup(tokenStart_, offset + 1);
        state_ = State::Data;
    }
    return greaterThan + 1;
}

// A CDATA section's text runs to "]]>"; the brackets before the last two are its text.
const char* HtmlTokenizer::cdata(const char* at, const char* end) {
    const char c = *at;
    switch (state_) {
    case State::CdataSection: {
        const char* const bracket = find(at, end, ']');
        if (!bracket)
            return end;
        state_ = State::CdataBracket;
        return bracket + 1;
    }
    case State::CdataBracket:
        state_ = c == ']' ? State::CdataEnd : State::CdataSection;
        return c == ']' ? at + 1 : at;
    default: // CdataEnd
        if (c == '>') {
            sink_.markup(offsetOf(at) - 2, offsetOf(at) + 1);
            state_ = State::Data;
            return at + 1;
        }
        if (c == ']')
            return at + 1;
        state_ = State::CdataSection;
        return at;
    }
}

void HtmlTokenizer::startBogusComment(std::uint64_t dataStart) {
    dataStart_ = dataStart;
    state_ = State::BogusComment;
}

void HtmlTokenizer::emitComment(std::uint64_t dataEnd, std::uint64_t end) {
    sink_.comment(tokenStart_, dataStart_, dataEnd, end);
    state_ = State::Data;
}

// At the page's end a comment, bogus or not, ends with it, without the dashes that were
// waiting to close it; so does a doctype.
void HtmlTokenizer::finishMarkup() {
    const std::uint64_t end = chunkOffset_;
    std::uint64_t waiting = 0;
    switch (state_) {
    case State::Doctype:
        sink_.markup(tokenStart_, end);
        return;
    case State::DeclarationOpen:
        dataStart_ = tokenStart_ + 2;
        break;
    case State::CommentStartDash:
    case State::CommentEndDash:
        waiting = 1;
        break;
    case State::CommentEnd:
        waiting = 2;
        break;
    case State::CommentEndBang:
        waiting = 3;
        break;
    default:
        break;
    }
    emitComment(end - waiting, end);
}

} // namespace wendrix
