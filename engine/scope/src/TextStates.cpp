// Text, the content of raw-text, RCDATA and script elements, and the end tags that close it.

#include "TokenizerStates.h"
#include "wendrix/encoding/AsciiText.h"
#include "wendrix/scope/HtmlTokenizer.h"

#include <cstring>

namespace wendrix {

namespace {

const char* find(const char* at, const char* end, char wanted) {
    return static_cast<const char*>(std::memchr(at, wanted, static_cast<std::size_t>(end - at)));
}

constexpr std::string_view scriptName = "script";

} // namespace

const char* HtmlTokenizer::data(const char* at, const char* end) {
    const char* const lessThan = find(at, end, '<');
    if (!lessThan)
        return end;
    tokenStart_ = offsetOf(lessThan);
    state_ = State::TagOpen;
    return lessThan + 1;
}

const char* HtmlTokenizer::rawText(const char* at, const char* end) {
    const char* const lessThan = state_ == State::Plaintext ? nullptr : find(at, end, '<');
    if (!lessThan) {
        deliverContent(at, end);
        return end;
    }
    deliverContent(at, lessThan);
    textState_ = state_;
    hold(lessThan);
    state_ = State::TextLessThan;
    return lessThan + 1;
}

const char* HtmlTokenizer::textLessThan(const char* at) {
    const char c = *at;
    if (c == '/') {
        hold(at);
        state_ = State::TextEndTagOpen;
        return at + 1;
    }
    releaseHeld();
    if (c == '!' && textState_ == State::ScriptData) {
        deliverContent(at, at + 1);
        state_ = State::ScriptEscapeStart;
        return at + 1;
    }
    if (isAsciiAlpha(c) && textState_ == State::ScriptEscaped) {
        matched_ = 0;
        mismatched_ = false;
        state_ = State::ScriptDoubleEscapeStart;
        return at;
    }
    state_ = textState_;
    return at;
}

const char* HtmlTokenizer::textEndTagOpen(const char* at) {
    if (isAsciiAlpha(*at)) {
        matched_ = 0;
        state_ = State::TextEndTagName;
        return at;
    }
    releaseHeld();
    state_ = textState_;
    return at;
}

// Only the end tag of the element whose content this is ends it. A name that can no longer be
// that one goes back to the content at once, which reads the same as the tokenizer's waiting
// for the name's end: what it held is content either way.
const char* HtmlTokenizer::textEndTagName(const char* at) {
    const char c = *at;
    if (isAsciiAlpha(c) && matched_ < lastStartTag_.size &&
        lowerAscii(c) == lastStartTag_.bytes[matched_]) {
        ++matched_;
        hold(at);
        return at + 1;
    }
    const bool ends = c == '/' || c == '>' || isAsciiWhitespace(c);
    if (!ends || matched_ != lastStartTag_.size || !lastStartTag_.whole) {
        releaseHeld();
        state_ = textState_;
        return at;
    }
    tokenStart_ = heldStart_;
    heldSize_ = 0;
    endContent(tokenStart_);
    endTag_ = true;
    attributeOpen_ = false;
    tagName_ = lastStartTag_;
    sink_.endTag(tagName_.view(), tokenStart_);
    if (c == '>')
        return emitTag(at, false);
    state_ = c == '/' ? State::SelfClosing : State::BeforeAttributeName;
    return at + 1;
}

// The escapes of script data ("<!--" ... "-->"), inside which "<script>" opens a part where
// "</script>" does not end the element. Every byte here is content but a possible end tag.
const char* HtmlTokenizer::scriptEscape(const char* at, const char* end) {
    const auto toState = [&](State next) {
        deliverContent(at, at + 1);
        state_ = next;
        return at + 1;
    };
    if (state_ == State::ScriptEscapeStart || state_ == State::ScriptEscapeStartDash) {
        if (*at == '-')
            return toState(state_ == State::ScriptEscapeStart ? State::ScriptEscapeStartDash
                                                              : State::ScriptEscapedDashDash);
        state_ = State::ScriptData;
        return at;
    }
    if (state_ == State::ScriptDoubleEscapedLessThan) {
        if (*at != '/') {
            state_ = State::ScriptDoubleEscaped;
            return at;
        }
        matched_ = 0;
        mismatched_ = false;
        return toState(State::ScriptDoubleEscapeEnd);
    }
    const bool doubled = state_ == State::ScriptDoubleEscaped ||
                         state_ == State::ScriptDoubleEscapedDash ||
                         state_ == State::ScriptDoubleEscapedDashDash;
    const State text = doubled ? State::ScriptDoubleEscaped : State::ScriptEscaped;
    const State dash = doubled ? State::ScriptDoubleEscapedDash : State::ScriptEscapedDash;
    const State dashDash =
        doubled ? State::ScriptDoubleEscapedDashDash : State::ScriptEscapedDashDash;
    if (state_ == text) {
        const char* stop = at;
        while (stop < end && *stop != '-' && *stop != '<')
            ++stop;
        deliverContent(at, stop);
        if (stop == end)
            return end;
        at = stop;
    }
    const char c = *at;
    if (c == '-')
        return toState(state_ == text ? dash : dashDash);
    if (c == '<') {
        if (doubled)
            return toState(State::ScriptDoubleEscapedLessThan);
        textState_ = State::ScriptEscaped;
        hold(at);
        state_ = State::TextLessThan;
        return at + 1;
    }
    if (c == '>' && state_ == dashDash)
        return toState(State::ScriptData);
    state_ = text; // a byte neither "-" nor "<", which the text state takes
    return at;
}

// "<script" (or "</script") inside an escape: whether the part where "</script>" does not end
// the element starts (or ends) here.
const char* HtmlTokenizer::scriptDoubleEscape(const char* at) {
    const char c = *at;
    const bool starting = state_ == State::ScriptDoubleEscapeStart;
    if (c == '/' || c == '>' || isAsciiWhitespace(c)) {
        const bool script = !mismatched_ && matched_ == scriptName.size();
        deliverContent(at, at + 1);
        state_ = script == starting ? State::ScriptDoubleEscaped : State::ScriptEscaped;
        return at + 1;
    }
    if (isAsciiAlpha(c)) {
        if (!mismatched_ && matched_ < scriptName.size() && lowerAscii(c) == scriptName[matched_])
            ++matched_;
        else
            mismatched_ = true;
        deliverContent(at, at + 1);
        return at + 1;
    }
    state_ = starting ? State::ScriptEscaped : State::ScriptDoubleEscaped;
    return at;
}

void HtmlTokenizer::hold(const char* at) {
    if (heldSize_ == 0)
        heldStart_ = offsetOf(at);
    held_[heldSize_++] = *at;
}

void HtmlTokenizer::releaseHeld() {
    if (heldSize_ == 0)
        return;
    sink_.content({held_.data(), heldSize_}, heldStart_);
    heldSize_ = 0;
}

void HtmlTokenizer::deliverContent(const char* from, const char* to) {
    if (from < to)
        sink_.content({from, static_cast<std::size_t>(to - from)}, offsetOf(from));
}

void HtmlTokenizer::endContent(std::uint64_t at) {
    sink_.contentEnd(at);
}

} // namespace wendrix
