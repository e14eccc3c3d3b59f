// Start and end tags with their attributes.

#include "TokenizerStates.h"
#include "wendrix/scope/HtmlTokenizer.h"

#include <cstring>

namespace wendrix {

namespace {

// The elements whose content a page's parser has the tokenizer read as other than markup.
struct ContentElement {
    std::string_view name;
    // With none of the three flags set, the content is read as raw text, as for "style".
    bool script = false;
    bool rcdata = false;
    bool plaintext = false;
};

constexpr ContentElement contentElements[] = {
    {"script", true, false, false},
    {"style"},
    {"xmp"},
    {"iframe"},
    {"noembed"},
    {"noframes"},
    {"textarea", false, true, false},
    {"title", false, true, false},
    {"plaintext", false, false, true},
};

bool opensForeignContent(std::string_view name) {
    return name == "svg" || name == "math";
}

} // namespace

// Reads the byte after "<". Here and in the states below, returning "at" unmoved has the same byte
// read again in the new state, while "at + 1" consumes it.
const char* HtmlTokenizer::tagOpen(const char* at) {
    const char c = *at;
    if (c == '!') {
        matched_ = 0;
        state_ = State::DeclarationOpen;
        return at + 1;
    }
    if (c == '/') {
        state_ = State::EndTagOpen;
        return at + 1;
    }
    if (isAsciiAlpha(c)) {
        endTag_ = false;
        tagName_.clear();
        state_ = State::TagName;
        return at;
    }
    if (c == '?') {
        startBogusComment(offsetOf(at));
        return at;
    }
    // The byte is read again as data, since it may itself open a tag: in "<<b>" the second "<"
    // sets a new tokenStart_ and the tag begins there.
    state_ = State::Data; // the "<" was text
    return at;
}

const char* HtmlTokenizer::endTagOpen(const char* at) {
    const char c = *at;
    if (isAsciiAlpha(c)) {
        endTag_ = true;
        tagName_.clear();
        state_ = State::TagName;
        return at;
    }
    // "</>" names no element, so it is reported as plain markup, from its "<" to past its ">".
    if (c == '>') {
        sink_.markup(tokenStart_, offsetOf(at) + 1);
        state_ = State::Data;
        return at + 1;
    }
    startBogusComment(offsetOf(at));
    return at;
}

const char* HtmlTokenizer::tagName(const char* at, const char* end) {
    for (; at < end; ++at) {
        const char c = *at;
        if (c == '>') {
            nameEnded();
            return emitTag(at, false);
        }
        if (c == '/' || isAsciiWhitespace(c)) {
            nameEnded();
            state_ = c == '/' ? State::SelfClosing : State::BeforeAttributeName;
            return at + 1;
        }
        tagName_.append(c);
    }
    // The input may stop inside a name. The state and the bytes in tagName_ are kept, so the next
    // piece continues the same name.
    return end;
}

// Tells the sink the tag's name before any of its attributes, so that the sink can judge them by
// the element they belong to.
void HtmlTokenizer::nameEnded() {
    attributeOpen_ = false;
    if (endTag_)
        sink_.endTag(tagName_.view(), tokenStart_);
    else
        sink_.startTag(tagName_.view(), tokenStart_);
}

const char* HtmlTokenizer::beforeAttributeName(const char* at) {
    const char c = *at;
    if (isAsciiWhitespace(c))
        return at + 1;
    // Left unconsumed for afterAttributeName(), which handles the end of the tag and the "/" in
    // one place.
    if (c == '/' || c == '>') {
        state_ = State::AfterAttributeName;
        return at;
    }
    startAttribute(at);
    if (c == '=') { // a name may start with "="
        attributeName_.append(c);
        return at + 1;
    }
    return at;
}

void HtmlTokenizer::startAttribute(const char* at) {
    // An attribute without a value is still open here: in "<a b c>" the one named "b" is ended
    // when "c" starts.
    closeAttribute(at);
    attributeName_.clear();
    state_ = State::AttributeName;
}

const char* HtmlTokenizer::attributeName(const char* at, const char* end) {
    for (; at < end; ++at) {
        const char c = *at;
        if (c == '=' || c == '/' || c == '>' || isAsciiWhitespace(c)) {
            // Attributes of end tags are parsed but not reported. Leaving attributeOpen_ false
            // also silences their values and ends in the states that follow.
            if (!endTag_)
                sink_.attributeName(attributeName_.view());
            attributeOpen_ = !endTag_;
            if (c != '=') {
                state_ = State::AfterAttributeName;
                return at;
            }
            state_ = State::BeforeAttributeValue;
            return at + 1;
        }
        attributeName_.append(c);
    }
    return end;
}

const char* HtmlTokenizer::afterAttributeName(const char* at) {
    const char c = *at;
    if (isAsciiWhitespace(c))
        return at + 1;
    if (c == '/') {
        closeAttribute(at);
        state_ = State::SelfClosing;
        return at + 1;
    }
    if (c == '=') {
        state_ = State::BeforeAttributeValue;
        return at + 1;
    }
    if (c == '>')
        return emitTag(at, false);
    startAttribute(at);
    return at;
}

const char* HtmlTokenizer::beforeAttributeValue(const char* at) {
    const char c = *at;
    if (isAsciiWhitespace(c))
        return at + 1;
    if (c == '"' || c == '\'') {
        state_ = c == '"' ? State::DoubleQuotedValue : State::SingleQuotedValue;
        return at + 1;
    }
    // In "<a b=>" the attribute has an empty value: the sink gets attributeEnd() with no
    // attributeValue() before it.
    if (c == '>')
        return emitTag(at, false);
    state_ = State::UnquotedValue;
    return at;
}

const char* HtmlTokenizer::quotedValue(const char* at, const char* end, char quote) {
    // Without the closing quote in this piece, the rest of the piece is delivered and the state
    // stays, so one value may reach the sink in several attributeValue() calls. Its end is told by
    // attributeEnd(), at the quote's offset.
    const auto* const close =
        static_cast<const char*>(std::memchr(at, quote, static_cast<std::size_t>(end - at)));
    const char* const valueEnd = close ? close : end;
    if (attributeOpen_ && at < valueEnd)
        sink_.attributeValue({at, static_cast<std::size_t>(valueEnd - at)}, offsetOf(at));
    if (!close)
        return end;
    closeAttribute(close);
    state_ = State::AfterQuotedValue;
    return close + 1;
}

const char* HtmlTokenizer::unquotedValue(const char* at, const char* end) {
    const char* stop = at;
    // A "/" does not stop the value: "<a href=b/>" has the value "b/" and is not a self-closing
    // tag.
    while (stop < end && *stop != '>' && !isAsciiWhitespace(*stop))
        ++stop;
    if (attributeOpen_ && at < stop)
        sink_.attributeValue({at, static_cast<std::size_t>(stop - at)}, offsetOf(at));
    if (stop == end)
        return end;
    closeAttribute(stop);
    if (*stop == '>')
        return emitTag(stop, false);
    state_ = State::BeforeAttributeName;
    return stop + 1;
}

const char* HtmlTokenizer::afterQuotedValue(const char* at) {
    const char c = *at;
    if (c == '/') {
        state_ = State::SelfClosing;
        return at + 1;
    }
    if (c == '>')
        return emitTag(at, false);
    state_ = State::BeforeAttributeName;
    return isAsciiWhitespace(c) ? at + 1 : at;
}

const char* HtmlTokenizer::selfClosing(const char* at) {
    if (*at == '>')
        return emitTag(at, true);
    // A "/" not directly before ">" has no meaning, and the byte after it is read as if a blank
    // stood there.
    state_ = State::BeforeAttributeName;
    return at;
}

// Does nothing when no attribute is open, so callers need not check, and an attribute is not ended
// twice.
void HtmlTokenizer::closeAttribute(const char* at) {
    if (!attributeOpen_)
        return;
    attributeOpen_ = false;
    sink_.attributeEnd(offsetOf(at));
}

// Ends the open attribute before the tag, so the sink sees attributeEnd() before tagEnd(). Data is
// set before enterContent(), which may replace it with a content state.
const char* HtmlTokenizer::emitTag(const char* greaterThan, bool selfClosingTag) {
    closeAttribute(greaterThan);
    sink_.tagEnd(selfClosingTag, offsetOf(greaterThan) + 1);
    state_ = State::Data;
    if (endTag_) {
        // The check for a depth above zero keeps a stray "</svg>" from wrapping the count below
        // zero.
        if (followsElements_ && foreignDepth_ > 0 && tagName_.whole &&
            opensForeignContent(tagName_.view().text))
            --foreignDepth_;
    } else {
        enterContent(selfClosingTag);
    }
    return greaterThan + 1;
}

// What the tree builder would make of the start tag for the tokenizer: SVG and MathML, where
// CDATA sections are read and a self-closing tag has no content; the elements whose content
// is text.
void HtmlTokenizer::enterContent(bool selfClosingTag) {
    if (!followsElements_ || !tagName_.whole)
        return;
    const std::string_view name = tagName_.view().text;
    if (opensForeignContent(name)) {
        // "<svg/>" has no content, so no end tag will lower the depth again.
        foreignDepth_ += selfClosingTag ? 0 : 1;
        return;
    }
    // Within SVG or MathML "<script/>" is complete. Elsewhere the "/" is ignored, and what follows
    // "<script/>" is read as script up to its end tag.
    if (foreignDepth_ > 0 && selfClosingTag)
        return;
    for (const ContentElement& element : contentElements) {
        if (element.name != name)
            continue;
        state_ = element.script      ? State::ScriptData
                 : element.rcdata    ? State::Rcdata
                 : element.plaintext ? State::Plaintext
                                     : State::Rawtext;
        // The end tag states shared by the text states return to textState_ and compare names with
        // lastStartTag_, so both must be set before any content is read.
        textState_ = state_;
        lastStartTag_ = tagName_;
        return;
    }
}

} // namespace wendrix
