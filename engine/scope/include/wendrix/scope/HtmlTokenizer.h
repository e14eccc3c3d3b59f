#pragma once
// A streaming HTML tokenizer that reports where its tokens lie in the page's bytes rather
// than what they decode to: the tags with their attributes' raw values, the comments, the
// content of script, style and other raw-text elements. It keeps only a few short names, so
// a page of any size is read in the same small state.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace wendrix {

// A tag's or an attribute's name, ASCII letters lowered as HTML lowers them.
struct MarkupName {
    std::string_view text; // its first markupNameKept bytes
    bool whole = true;     // false: the name was longer, and text is only its start
};

inline constexpr std::size_t markupNameKept = 64;

// What the tokenizer reads text as, from where it starts (an element's content model).
enum class ContentModel { Data, Rcdata, Rawtext, ScriptData, Plaintext, CdataSection };

// Told each token as it ends, in the page's order; offsets are the page's.
class TokenSink {
public:
    virtual ~TokenSink() = default;
    // A start tag's name is read; its attributes follow, then tagEnd (or tagDropped).
    virtual void startTag(const MarkupName& /*name*/, std::uint64_t /*start*/) {}
    virtual void endTag(const MarkupName& /*name*/, std::uint64_t /*start*/) {}
    // Of a start tag only (an end tag's attributes mean nothing): a name, then its value's
    // raw bytes in pieces (none for an attribute without a value), then its end.
    virtual void attributeName(const MarkupName& /*name*/) {}
    virtual void attributeValue(std::string_view /*bytes*/, std::uint64_t /*offset*/) {}
    virtual void attributeEnd(std::uint64_t /*offset*/) {}
    // After the tag's ">" at end - 1, for start and end tags.
    virtual void tagEnd(bool /*selfClosing*/, std::uint64_t /*end*/) {}
    // The page ended inside the tag that starts at start, which a browser then drops.
    virtual void tagDropped(std::uint64_t /*start*/) {}
    // A comment, a bogus one (<?...>, <!x...>, </ ...>) too: [start, end) the whole of it,
    // [dataStart, dataEnd) its text.
    virtual void comment(std::uint64_t /*start*/, std::uint64_t /*dataStart*/,
                         std::uint64_t /*dataEnd*/, std::uint64_t /*end*/) {}
    // Markup that is neither text nor any token above: a doctype, the delimiters of a CDATA
    // section, "</>".
    virtual void markup(std::uint64_t /*start*/, std::uint64_t /*end*/) {}
    // Bytes of a raw-text, RCDATA or script element's content, in pieces, up to its end tag.
    virtual void content(std::string_view /*bytes*/, std::uint64_t /*offset*/) {}
    virtual void contentEnd(std::uint64_t /*offset*/) {}
};

class HtmlTokenizer {
public:
    // followsElements: after the start tag of <script>, <style>, <textarea>, <title>, <xmp>,
    // <iframe>, <noembed>, <noframes> or <plaintext>, read its content as a page's parser
    // makes its tokenizer do; false keeps reading data, as a bare tokenizer does.
    explicit HtmlTokenizer(TokenSink& sink, bool followsElements = true);

    // Before the first feed: start in model, as if lastStartTag's start tag came before.
    void startIn(ContentModel model, std::string_view lastStartTag);
    void feed(std::string_view bytes);
    void finish();

private:
    enum class State : std::uint8_t;
    struct Name {
        std::array<char, markupNameKept> bytes{};
        std::size_t size = 0;
        bool whole = true;
        void clear() { size = 0, whole = true; }
        void append(char c);
        MarkupName view() const { return {{bytes.data(), size}, whole}; }
    };

    std::uint64_t offsetOf(const char* at) const {
        return chunkOffset_ + static_cast<std::uint64_t>(at - chunk_);
    }
    const char* step(const char* at, const char* end);
    // Text, raw text and the end tags that close raw text (TextStates.cpp).
    const char* data(const char* at, const char* end);
    const char* rawText(const char* at, const char* end);
    const char* textLessThan(const char* at);
    const char* textEndTagOpen(const char* at);
    const char* textEndTagName(const char* at);
    const char* scriptEscape(const char* at, const char* end);
    const char* scriptDoubleEscape(const char* at);
    void hold(const char* at);
    void releaseHeld();
    void deliverContent(const char* from, const char* to);
    void endContent(std::uint64_t at);
    // Tags and attributes (TagStates.cpp).
    const char* tagOpen(const char* at);
    const char* endTagOpen(const char* at);
    const char* tagName(const char* at, const char* end);
    const char* beforeAttributeName(const char* at);
    const char* attributeName(const char* at, const char* end);
    const char* afterAttributeName(const char* at);
    const char* beforeAttributeValue(const char* at);
    const char* quotedValue(const char* at, const char* end, char quote);
    const char* unquotedValue(const char* at, const char* end);
    const char* afterQuotedValue(const char* at);
    const char* selfClosing(const char* at);
    void nameEnded();
    void startAttribute(const char* at);
    void closeAttribute(const char* at);
    const char* emitTag(const char* greaterThan, bool selfClosingTag);
    void enterContent(bool selfClosingTag);
    // Comments, doctypes and CDATA (MarkupStates.cpp).
    const char* declarationOpen(const char* at);
    const char* commentText(const char* at, const char* end);
    const char* commentDashes(const char* at);
    const char* untilGreaterThan(const char* at, const char* end);
    const char* cdata(const char* at, const char* end);
    void startBogusComment(std::uint64_t dataStart);
    void emitComment(std::uint64_t dataEnd, std::uint64_t end);
    void finishMarkup();

    TokenSink& sink_;
    bool followsElements_;
    State state_{};     // the first of them: data
    State textState_{}; // the raw-text state a failed end tag goes back to
    const char* chunk_ = nullptr;
    std::uint64_t chunkOffset_ = 0;

    Name tagName_;
    Name attributeName_;
    bool endTag_ = false;
    bool attributeOpen_ = false;
    std::uint64_t tokenStart_ = 0; // of the tag, comment or markup being read
    std::uint64_t dataStart_ = 0;  // of a comment's text
    std::string_view keyword_;     // after "<!": "--", "doctype" or "[CDATA["
    std::size_t matched_ = 0;      // of the keyword, of "script" or of an end tag's name
    bool mismatched_ = false;
    std::size_t foreignDepth_ = 0; // open <svg> and <math> elements, where CDATA sections are

    Name lastStartTag_;
    // The bytes of a possible end tag of raw text ("</scr"), kept until it is known whether
    // they end the content or belong to it.
    std::array<char, markupNameKept + 3> held_{};
    std::size_t heldSize_ = 0;
    std::uint64_t heldStart_ = 0;
};

} // namespace wendrix
