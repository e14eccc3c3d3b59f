/*
 * Drives the tokenizer's state machine over a page that comes in chunks cut anywhere. feed calls
 * step until the chunk is used up, and step hands the current position to the handler of state_,
 * which returns where it stopped. What has to outlast a chunk is therefore kept in members, such
 * as state_ and tokenStart_, and chunkOffset_ turns positions in a chunk into positions in the
 * page. finish comes once after the last feed and settles whatever state the page ended in,
 * telling the sink of a tag that was cut off.
 */
#include "wendrix/scope/HtmlTokenizer.h"

#include "TokenizerStates.h"
#include "wendrix/encoding/AsciiText.h"

namespace wendrix {

// A name longer than the buffer keeps its first bytes and loses whole, so a reader must check
// whole before comparing, or a long name could pass for a short one that equals its beginning.
// Letters are lowered here, which lets later comparisons be exact.
void HtmlTokenizer::Name::append(char c) {
    if (size == bytes.size()) {
        whole = false;
        return;
    }
    bytes[size++] = lowerAscii(c);
}

HtmlTokenizer::HtmlTokenizer(TokenSink& sink, bool followsElements)
    : sink_(sink), followsElements_(followsElements) {}

void HtmlTokenizer::startIn(ContentModel model, std::string_view lastStartTag) {
    // append adds to what is there, so a name left from before would run together with the new
    // one.
    lastStartTag_.clear();
    for (const char c : lastStartTag)
        lastStartTag_.append(c);
    // In the order of ContentModel.
    constexpr State modelStates[] = {State::Data,       State::Rcdata,    State::Rawtext,
                                     State::ScriptData, State::Plaintext, State::CdataSection};
    // The model's number is the index: a model added to or moved in the enumeration needs its
    // state at the same place here, or the wrong state is taken or the array is read past its end.
    state_ = modelStates[static_cast<std::size_t>(model)];
    textState_ = state_;
}

void HtmlTokenizer::feed(std::string_view bytes) {
    chunk_ = bytes.data();
    const char* at = chunk_;
    const char* const end = at + bytes.size();
    // at < end holds at each call of step, so a handler given no end can still read the byte at. A
    // handler that returns at unchanged must have changed state_, or this loop would not end.
    while (at < end)
        at = step(at, end);
    // Moved on only after the loop, so that during it chunkOffset_ is the page offset of the byte
    // at chunk_.
    chunkOffset_ += bytes.size();
}

// Each state reads what it can from at and returns where it stopped; a state that hands the
// byte at to another ("reconsume") returns at itself, after changing state.
const char* HtmlTokenizer::step(const char* at, const char* end) {
    switch (state_) {
    case State::Data:
        return data(at, end);
    case State::Rcdata:
    case State::Rawtext:
    case State::ScriptData:
    case State::Plaintext:
        return rawText(at, end);
    case State::TextLessThan:
        return textLessThan(at);
    case State::TextEndTagOpen:
        return textEndTagOpen(at);
    case State::TextEndTagName:
        return textEndTagName(at);
    case State::ScriptDoubleEscapeStart:
    case State::ScriptDoubleEscapeEnd:
        return scriptDoubleEscape(at);
    case State::ScriptEscapeStart:
    case State::ScriptEscapeStartDash:
    case State::ScriptEscaped:
    case State::ScriptEscapedDash:
    case State::ScriptEscapedDashDash:
    case State::ScriptDoubleEscaped:
    case State::ScriptDoubleEscapedDash:
    case State::ScriptDoubleEscapedDashDash:
    case State::ScriptDoubleEscapedLessThan:
        return scriptEscape(at, end);
    case State::TagOpen:
        return tagOpen(at);
    case State::EndTagOpen:
        return endTagOpen(at);
    case State::TagName:
        return tagName(at, end);
    case State::BeforeAttributeName:
        return beforeAttributeName(at);
    case State::AttributeName:
        return attributeName(at, end);
    case State::AfterAttributeName:
        return afterAttributeName(at);
    case State::BeforeAttributeValue:
        return beforeAttributeValue(at);
    case State::DoubleQuotedValue:
        return quotedValue(at, end, '"');
    case State::SingleQuotedValue:
        return quotedValue(at, end, '\'');
    case State::UnquotedValue:
        return unquotedValue(at, end);
    case State::AfterQuotedValue:
        return afterQuotedValue(at);
    case State::SelfClosing:
        return selfClosing(at);
    case State::DeclarationOpen:
        return declarationOpen(at);
    case State::Comment:
        return commentText(at, end);
    case State::CommentStart:
    case State::CommentStartDash:
    case State::CommentEndDash:
    case State::CommentEnd:
    case State::CommentEndBang:
        return commentDashes(at);
    case State::BogusComment:
    case State::Doctype:
        return untilGreaterThan(at, end);
    case State::CdataSection:
    case State::CdataBracket:
    case State::CdataEnd:
        return cdata(at, end);
    }
    // A state without a case above would end up here and pass over the rest of the chunk unread.
    return end;
}

// The page's end settles what is open as a browser's tokenizer does at end of file.
void HtmlTokenizer::finish() {
    const std::uint64_t end = chunkOffset_;
    switch (state_) {
    case State::Data:
    case State::TagOpen:
    case State::EndTagOpen:
    case State::CdataSection:
    case State::CdataBracket:
    case State::CdataEnd:
        break;
    case State::TagName:
    case State::BeforeAttributeName:
    case State::AttributeName:
    case State::AfterAttributeName:
    case State::BeforeAttributeValue:
    case State::DoubleQuotedValue:
    case State::SingleQuotedValue:
    case State::UnquotedValue:
    case State::AfterQuotedValue:
    case State::SelfClosing:
        // A browser makes no element of a tag that the page's end cuts off, even one with complete
        // attributes, as in <a href="/x" at the end. tokenStart_ tells the sink which tag is
        // meant.
        sink_.tagDropped(tokenStart_);
        break;
    case State::DeclarationOpen:
    case State::CommentStart:
    case State::CommentStartDash:
    case State::Comment:
    case State::CommentEndDash:
    case State::CommentEnd:
    case State::CommentEndBang:
    case State::BogusComment:
    case State::Doctype:
        finishMarkup();
        break;
    default: // the raw-text states
        // Released before the content is ended, so that bytes held back are not left over after
        // its end.
        releaseHeld();
        endContent(end);
        break;
    }
    // A second finish then finds Data and reports nothing twice; chunkOffset_ is kept, so
    // positions do not start again at 0.
    state_ = State::Data;
}

} // namespace wendrix
