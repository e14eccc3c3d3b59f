#pragma once
// The tokenizer's states, each named after the HTML tokenizer state it stands for; the raw
// text of RCDATA, RAWTEXT and script data shares its end tag states (TextLessThan...), which
// go back to textState_ when what follows "<" ends nothing.

#include "wendrix/encoding/AsciiText.h"
#include "wendrix/scope/HtmlTokenizer.h"

namespace wendrix {

enum class HtmlTokenizer::State : std::uint8_t {
    Data,
    Rcdata,
    Rawtext,
    ScriptData,
    Plaintext,
    TextLessThan,
    TextEndTagOpen,
    TextEndTagName,
    ScriptEscapeStart,
    ScriptEscapeStartDash,
    ScriptEscaped,
    ScriptEscapedDash,
    ScriptEscapedDashDash,
    ScriptDoubleEscapeStart,
    ScriptDoubleEscaped,
    ScriptDoubleEscapedDash,
    ScriptDoubleEscapedDashDash,
    ScriptDoubleEscapedLessThan,
    ScriptDoubleEscapeEnd,
    TagOpen,
    EndTagOpen,
    TagName,
    BeforeAttributeName,
    AttributeName,
    AfterAttributeName,
    BeforeAttributeValue,
    DoubleQuotedValue,
    SingleQuotedValue,
    UnquotedValue,
    AfterQuotedValue,
    SelfClosing,
    DeclarationOpen,
    CommentStart,
    CommentStartDash,
    Comment,
    CommentEndDash,
    CommentEnd,
    CommentEndBang,
    BogusComment,
    Doctype,
    CdataSection,
    CdataBracket,
    CdataEnd,
};

inline bool isAsciiAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace wendrix
