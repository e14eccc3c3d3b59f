#pragma once
// The string literals of a script, a <script> element's (JSON-LD too) or an event handler's:
// their contents between the quotes, and a template literal's text between its ${...}
// parts. Read as JavaScript tokenizes, so that comments, escapes and regular expression
// literals do not start or end one; a literal still open at the script's end is dropped, a
// template with the texts it had.

#include "BlockComment.h"
#include "PlaceList.h"
#include "Units.h"

#include <array>

namespace wendrix {

class ScriptScanner {
public:
    explicit ScriptScanner(PlaceList& places) : places_(places) {}
    void start();
    void read(const Unit& unit);
    void finish();

private:
    enum class State : std::uint8_t {
        Code,
        Slash,
        LineComment,
        BlockComment,
        String,
        StringEscape,
        StringEscapedReturn, // "\" CR, which an LF after it continues
        Template,
        TemplateEscape,
        TemplateDollar,
        Regex,
        RegexEscape,
        RegexClass,
        RegexClassEscape,
        HtmlOpen, // "<", "<!", "<!-": an HTML comment's start is a line comment
        HtmlOpenBang,
        HtmlOpenDash,
        HtmlClose, // "-" and "--" where a line starts: "-->" is a line comment there
        HtmlCloseDash,
    };
    // Whether a "/" here divides (after an operand) or starts a regular expression.
    enum class Previous : std::uint8_t { Operand, Other };

    void readCode(const Unit& unit);
    void readLiteral(const Unit& unit);
    void readRegex(unsigned char c);
    void readHtmlComment(const Unit& unit);
    void endWord();
    void openTemplate(const Unit& unit);
    void closeTemplate(const Unit& unit);
    void pushBrace(bool substitution);
    bool popBrace(); // whether the brace closed a template's ${

    PlaceList& places_;
    State state_ = State::Code;
    Previous previous_ = Previous::Other;
    BlockComment comment_;
    bool lineStart_ = true;
    unsigned char quote_ = 0;
    PlaceRange literal_; // of the string or template text being read
    // The word being read, kept as far as the longest keyword that a regex may follow.
    std::array<char, 10> word_{};
    std::size_t wordLength_ = 0;
    bool inWord_ = false;
    // The open braces, one bit each: a template's ${ (1) or a block's or object's { (0).
    // Past the bits kept, braces are counted and taken for blocks.
    std::array<std::uint64_t, 4> braces_{};
    std::size_t braceDepth_ = 0;
    std::size_t openTemplates_ = 0;        // those inside ${...} too
    std::size_t placesBeforeTemplate_ = 0; // before the outermost open one
};

} // namespace wendrix
