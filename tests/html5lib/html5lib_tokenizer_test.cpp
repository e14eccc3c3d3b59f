// The link scope's tokenizer against html5lib's tokenizer cases, read where they lie. Its
// tokens carry raw bytes where html5lib's carry decoded text, so the cases' texts are
// decoded here as a browser decodes them (character references, NUL) before they are
// compared; what the tokenizer leaves to others (a doctype's parts, parse errors) is not.
#include "wendrix/match/PageCharacters.h"
#include "wendrix/scope/HtmlTokenizer.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace wendrix {
namespace {

using nlohmann::json;

const std::string tokenizerFolder = WENDRIX_HTML5LIB_TOKENIZER;

// A file that cannot be opened reads as empty input, which json::parse rejects with an exception,
// so a missing case file cannot pass for one without cases.
json readJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in);
}

// Code points as UTF-8, lone surrogates of the double-escaped cases too (as three bytes),
// so that the tokenizer meets them as the opaque bytes they would be in a page.
void appendCodePoint(std::uint32_t codePoint, std::string& out) {
    appendUtf8(static_cast<char32_t>(codePoint), out);
}

// U+FFFD in UTF-8: what html5lib's expected tokens hold where a NUL was replaced, and what a
// numeric reference to no valid character becomes.
const std::string replacementCharacter = "\xEF\xBF\xBD";

// The "\uHHHH" of a double-escaped case's strings, as code points.
std::string unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\\u") == 0 && i + 6 <= text.size()) {
            appendCodePoint(
                static_cast<std::uint32_t>(std::stoul(text.substr(i + 2, 4), nullptr, 16)), out);
            // Five here and one from the loop step over the six characters of the escape.
            i += 5;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The input stream's preprocessing: CR LF and CR alone become LF.
std::string normalizedNewlines(const std::string& input) {
    // "a\r\n\rb" becomes "a\n\nb": the first CR takes the LF after it along, the second stands
    // alone.
    std::string out;
    for (std::size_t i = 0; i < input.size(); ++i) {
        if (input[i] == '\r') {
            out += '\n';
            if (i + 1 < input.size() && input[i + 1] == '\n')
                ++i;
        } else {
            out += input[i];
        }
    }
    return out;
}

// One NUL byte grows to three bytes, so offsets into the input no longer fit the result. The
// recorder therefore cuts its piece out of the input first and replaces afterwards.
std::string withoutNul(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\0')
            out += replacementCharacter;
        else
            out += c;
    }
    return out;
}

// The named references, from html5lib's own cases of them ("&AElig;" -> "Æ"): decoding is
// not the tokenizer's work, only the comparison's.
class NamedReferences {
public:
    static const NamedReferences& table() {
        static const NamedReferences references;
        return references;
    }
    // The longest name at text[at...] (after "&"), with its expansion; none: {0, ""}.
    std::pair<std::size_t, std::string> longestAt(const std::string& text, std::size_t at) const {
        // Tries the longest possible name first, so that a name with ";" wins over the same name
        // without it. at may equal text.size(), when nothing is tried, but must not exceed it, or
        // the subtraction wraps round.
        for (std::size_t length = std::min(longest_, text.size() - at); length > 0; --length) {
            const auto found = names_.find(text.substr(at, length));
            if (found != names_.end())
                return {length, found->second};
        }
        return {0, ""};
    }

private:
    NamedReferences() {
        const json cases = readJson(tokenizerFolder + "/namedEntities.test");
        for (const json& test : cases["tests"]) {
            const std::string input = test["input"];
            const json& output = test["output"];
            // Only a case whose whole output is one run of text shows what a single name expands
            // to. The size checks come first because the later ones index into input and output.
            if (input.size() < 2 || input[0] != '&' || output.size() != 1 ||
                output[0][0] != "Character")
                continue;
            const std::string name = input.substr(1);
            const std::string expansion = output[0][1];
            // A name without ";" that is no reference comes back as it was written.
            if (expansion != input) {
                names_[name] = expansion;
                longest_ = std::max(longest_, name.size());
            }
        }
    }
    // Keys leave out the "&" but keep the ";" where there is one, so a name allowed both ways has
    // two entries.
    std::map<std::string, std::string> names_;
    // Length of the longest key, where longestAt starts; it must grow with names_ or longer names
    // would never be found.
    std::size_t longest_ = 0;
};

// ASCII alone and independent of the locale: the bytes of a multi-byte UTF-8 character do not
// count.
bool isAlphanumeric(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// HTML reads references to 0x80 through 0x9F as windows-1252, so "&#x80;" gives U+20AC, the euro
// sign. Codes in that range without an entry, such as 0x81, stay as they are.
std::uint32_t numericReference(std::uint64_t value) {
    static const std::map<std::uint32_t, std::uint32_t> c1 = {
        {0x80, 0x20AC}, {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E}, {0x85, 0x2026},
        {0x86, 0x2020}, {0x87, 0x2021}, {0x88, 0x02C6}, {0x89, 0x2030}, {0x8A, 0x0160},
        {0x8B, 0x2039}, {0x8C, 0x0152}, {0x8E, 0x017D}, {0x91, 0x2018}, {0x92, 0x2019},
        {0x93, 0x201C}, {0x94, 0x201D}, {0x95, 0x2022}, {0x96, 0x2013}, {0x97, 0x2014},
        {0x98, 0x02DC}, {0x99, 0x2122}, {0x9A, 0x0161}, {0x9B, 0x203A}, {0x9C, 0x0153},
        {0x9E, 0x017E}, {0x9F, 0x0178}};
    // Zero, anything past the last code point and the surrogates become U+FFFD. This comes before
    // the lookup, so that the narrowing to 32 bits below cannot change the value.
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0xFFFD;
    const auto mapped = c1.find(static_cast<std::uint32_t>(value));
    return mapped != c1.end() ? mapped->second : static_cast<std::uint32_t>(value);
}

// "&#...;" at text[at] ("&" included); false when it is no reference.
bool decodeNumeric(const std::string& text, std::size_t& at, std::string& out) {
    // The caller has already seen "&#" at at. Both at and out change only on success, so after a
    // false the caller can still copy the "&" itself.
    std::size_t i = at + 2;
    const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
    i += hex ? 1 : 0;
    const std::size_t digitsStart = i;
    std::uint64_t value = 0;
    // The value is capped at 0x110000, one past the last code point. Further digits multiply it
    // and are capped again, so a reference of any length cannot overflow and still ends as U+FFFD.
    // For "x80" the value goes 8, then 8 * 16 + 0 = 128.
    for (; i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i])) &&
           (hex || std::isdigit(static_cast<unsigned char>(text[i])));
         ++i)
        value = std::min<std::uint64_t>(
            value * (hex ? 16 : 10) + std::stoul(std::string(1, text[i]), nullptr, 16), 0x110000);
    // "&#;" and "&#x;" have no digits and are plain text.
    if (i == digitsStart)
        return false;
    // The ";" is taken in when it is there, but a numeric reference ends without it too.
    if (i < text.size() && text[i] == ';')
        ++i;
    appendCodePoint(numericReference(value), out);
    at = i;
    return true;
}

// Character references decoded as a browser decodes them in text or in an attribute's value.
std::string decoded(const std::string& text, bool inAttribute) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] != '&') {
            out += text[at++];
            continue;
        }
        if (at + 1 < text.size() && text[at + 1] == '#') {
            // On failure only the "&" is copied; the "#" and what follows go through the loop as
            // ordinary text.
            if (!decodeNumeric(text, at, out))
                out += text[at++];
            continue;
        }
        const auto [length, expansion] = NamedReferences::table().longestAt(text, at + 1);
        const std::size_t after = at + 1 + length;
        // In an attribute's value a name without ";" stays as written when "=" or an alphanumeric
        // follows, which keeps the parameters of URLs intact: "&copy=1" is unchanged there but
        // gives "©=1" in text. The length check comes first, as without a match text[after - 1] is
        // the "&" itself.
        const bool historical = length > 0 && text[after - 1] != ';' && inAttribute &&
                                after < text.size() &&
                                (text[after] == '=' || isAlphanumeric(text[after]));
        if (length == 0 || historical) {
            out += text[at++];
            continue;
        }
        out += expansion;
        // Goes on behind the reference, so an expansion is not decoded again: "&amp;lt;" gives
        // "&lt;", not "<".
        at = after;
    }
    return out;
}

struct Attribute {
    std::string name;
    std::string value;
};

// A token as html5lib writes it, to compare and to print.
struct Token {
    std::string kind;
    // Filled for tags alone; data is filled for text and comments alone. That is why text() can
    // print the two side by side without a separator.
    std::string name;
    std::vector<Attribute> attributes;
    bool selfClosing = false;
    std::string data;

    std::string text() const {
        std::ostringstream out;
        out << kind << "(" << name << data;
        for (const Attribute& attribute : attributes)
            out << " " << attribute.name << "=\"" << attribute.value << "\"";
        out << (selfClosing ? " /)" : ")");
        return out.str();
    }
};

// The order of attributes does not matter. The recorder keeps a repeated attribute, and emplace
// ignores the later ones; assigning by key would let the last win.
bool sameAttributes(const Token& ours, const Token& theirs) {
    std::map<std::string, std::string> a;
    std::map<std::string, std::string> b;
    for (const Attribute& attribute : ours.attributes)
        a.emplace(attribute.name, attribute.value); // the first of a name wins
    for (const Attribute& attribute : theirs.attributes)
        b.emplace(attribute.name, attribute.value);
    return a == b;
}

bool sameToken(const Token& ours, const Token& theirs) {
    return ours.kind == theirs.kind && ours.name == theirs.name && ours.data == theirs.data &&
           ours.selfClosing == theirs.selfClosing && sameAttributes(ours, theirs);
}

std::string describe(const std::vector<Token>& tokens) {
    std::string out;
    for (const Token& token : tokens)
        out += token.text() + " ";
    return out;
}

// Joins text to a text token just before it, so that it does not matter in how many pieces either
// side delivers a run of text. Empty text makes no token.
void appendText(std::vector<Token>& tokens, const std::string& text) {
    if (text.empty())
        return;
    if (!tokens.empty() && tokens.back().kind == "Character")
        tokens.back().data += text;
    else
        tokens.push_back({"Character", "", {}, false, text});
}

// An item is an array: the kind, then a name or text, and for a start tag its attributes and, if
// it closes itself, a flag. Escapes are undone in names and values alike, as runCase does for the
// input.
std::vector<Token> expectedTokens(const json& output, bool doubleEscaped) {
    const auto text = [&](const json& value) {
        const std::string plain = value.is_null() ? "" : value.get<std::string>();
        return doubleEscaped ? unescaped(plain) : plain;
    };
    std::vector<Token> tokens;
    for (const json& item : output) {
        const std::string kind = item[0];
        if (kind == "Character") {
            appendText(tokens, text(item[1]));
        } else if (kind == "StartTag") {
            // The flag may be absent, so the size is checked before it is read.
            Token token{kind, text(item[1]), {}, item.size() > 3 && item[3].get<bool>(), ""};
            for (const auto& [name, value] : item[2].items())
                token.attributes.push_back({doubleEscaped ? unescaped(name) : name, text(value)});
            tokens.push_back(token);
        } else if (kind == "EndTag" || kind == "DOCTYPE") {
            // A doctype keeps only its kind, since the recorder has no parts to set against it.
            tokens.push_back({kind, kind == "EndTag" ? text(item[1]) : "", {}, false, ""});
        } else {
            tokens.push_back({kind, "", {}, false, text(item[1])});
        }
    }
    return tokens;
}

// What text the tokenizer's state makes of its raw bytes, as html5lib reports them.
enum class TextRules { Data, Rcdata, RawText, Cdata };

// Plaintext, raw text and script data fall to the default: their references stay undecoded.
TextRules rulesOf(ContentModel model) {
    switch (model) {
    case ContentModel::Data:
        return TextRules::Data;
    case ContentModel::Rcdata:
        return TextRules::Rcdata;
    case ContentModel::CdataSection:
        return TextRules::Cdata;
    default:
        return TextRules::RawText;
    }
}

// For "&lt;" followed by a NUL, Data gives "<" and the NUL, Rcdata "<" and U+FFFD, RawText "&lt;"
// and U+FFFD, and Cdata the bytes unchanged.
std::string textAs(const std::string& raw, TextRules rules) {
    switch (rules) {
    case TextRules::Data:
        return decoded(raw, false);
    case TextRules::Rcdata:
        return withoutNul(decoded(raw, false));
    case TextRules::RawText:
        return withoutNul(raw);
    case TextRules::Cdata:
        return raw;
    }
    return raw;
}

// The tokens of one input as html5lib writes them: what lies between the tokens is text.
class Recorder : public TokenSink {
public:
    Recorder(const std::string& input, TextRules firstRules) : input_(input), rules_(firstRules) {}

    void startTag(const MarkupName& name, std::uint64_t start) override {
        open({"StartTag", nameText(name), {}, false, ""}, start);
    }
    void endTag(const MarkupName& name, std::uint64_t start) override {
        open({"EndTag", nameText(name), {}, false, ""}, start);
    }
    void attributeName(const MarkupName& name) override {
        tokens_.back().attributes.push_back({nameText(name), ""});
    }
    void attributeValue(std::string_view bytes, std::uint64_t offset) override {
        // A value can come in several pieces; each must be the very bytes at its offset, also when
        // the input was fed a byte at a time.
        EXPECT_EQ(input_.substr(offset, bytes.size()), bytes);
        tokens_.back().attributes.back().value += bytes;
    }
    void attributeEnd(std::uint64_t /*offset*/) override {
        std::string& value = tokens_.back().attributes.back().value;
        // Decoding waits for the whole value, since a reference can be split between pieces, "&am"
        // and "p;" for instance.
        value = withoutNul(decoded(value, true));
    }
    void tagEnd(bool selfClosing, std::uint64_t end) override {
        // html5lib's end tags carry no self-closing flag, so a "/" in one is dropped here.
        tokens_.back().selfClosing = selfClosing && tokens_.back().kind == "StartTag";
        cursor_ = end;
        // The rules given at the start hold only up to the first tag, comment or markup; text
        // after it is read as data.
        rules_ = TextRules::Data;
    }
    void tagDropped(std::uint64_t start) override {
        // The tag is taken back only if it was already recorded, which its start tells. With
        // "ab<div x" opened and then dropped at 2, "ab" stays, the tag goes and cursor_ moves to
        // 8, so that finish adds no text for the unfinished tag.
        if (open_ && tagStart_ == start)
            tokens_.pop_back();
        textUpTo(start);
        cursor_ = input_.size();
    }
    void comment(std::uint64_t start, std::uint64_t dataStart, std::uint64_t dataEnd,
                 std::uint64_t end) override {
        textUpTo(start);
        tokens_.push_back(
            {"Comment", "", {}, false, withoutNul(input_.substr(dataStart, dataEnd - dataStart))});
        cursor_ = end;
        rules_ = TextRules::Data;
    }
    void markup(std::uint64_t start, std::uint64_t end) override {
        textUpTo(start);
        // Of the markup only "<!" not followed by "[" makes a token; a section's "<![CDATA[" and
        // "]]>" merely move cursor_ past themselves. The length is checked before the third
        // character is read.
        if (input_.compare(start, 2, "<!") == 0 && end - start > 2 && input_[start + 2] != '[')
            tokens_.push_back({"DOCTYPE", "", {}, false, ""});
        cursor_ = end;
        // After a CDATA section's "]]>", as after any token, the tokenizer reads data.
        rules_ = TextRules::Data;
    }

    // Call it after the tokenizer's own finish, or the calls made at the end of the input are
    // lost.
    std::vector<Token> finish() {
        textUpTo(input_.size());
        return tokens_;
    }

private:
    void open(Token token, std::uint64_t start) {
        textUpTo(start);
        tokens_.push_back(std::move(token));
        // Set after textUpTo, which clears it.
        open_ = true;
        tagStart_ = start;
    }
    void textUpTo(std::uint64_t at) {
        if (at > cursor_)
            appendText(tokens_, textAs(input_.substr(cursor_, at - cursor_), rules_));
        // cursor_ never moves back, so no stretch of the input is added as text twice.
        cursor_ = std::max(cursor_, at);
        open_ = false;
    }
    static std::string nameText(const MarkupName& name) {
        return withoutNul(std::string(name.text));
    }

    // A reference, not a copy: the input must outlive the recorder.
    const std::string& input_;
    TextRules rules_;
    std::vector<Token> tokens_;
    std::uint64_t cursor_ = 0; // where text starts again after the last token
    bool open_ = false;
    std::uint64_t tagStart_ = 0;
};

ContentModel modelNamed(const std::string& state) {
    static const std::map<std::string, ContentModel> models = {
        {"Data state", ContentModel::Data},
        {"PLAINTEXT state", ContentModel::Plaintext},
        {"RCDATA state", ContentModel::Rcdata},
        {"RAWTEXT state", ContentModel::Rawtext},
        {"Script data state", ContentModel::ScriptData},
        {"CDATA section state", ContentModel::CdataSection}};
    // An unknown state throws instead of running under a wrong model.
    return models.at(state);
}

// Names longer than the tokenizer keeps are compared by their start.
void shortenNames(std::vector<Token>& tokens) {
    // The recorder's names need the cut as well, since replacing a NUL can lengthen them past the
    // limit again.
    const auto shortened = [](std::string& name) {
        if (name.size() > markupNameKept)
            name.resize(markupNameKept);
    };
    for (Token& token : tokens) {
        shortened(token.name);
        for (Attribute& attribute : token.attributes)
            shortened(attribute.name);
    }
}

struct CaseRun {
    std::string description;
    std::string state;
    std::vector<Token> expected;
    std::vector<Token> actual;
};

// bytewise: the input fed a byte at a time, as a page cut at every offset.
CaseRun runCase(const json& test, const std::string& state, bool bytewise) {
    const bool doubleEscaped = test.value("doubleEscaped", false);
    const std::string rawInput = test["input"];
    // Escapes are undone first, because an escaped CR has to be normalized as well. The offsets
    // the recorder receives count in this final text.
    const std::string input = normalizedNewlines(doubleEscaped ? unescaped(rawInput) : rawInput);
    const ContentModel model = modelNamed(state);
    Recorder recorder(input, rulesOf(model));
    HtmlTokenizer tokenizer(recorder, false);
    // The last start tag tells which end tag closes raw text or RCDATA when the input itself has
    // no start tag.
    tokenizer.startIn(model, test.value("lastStartTag", ""));
    if (bytewise) {
        for (std::size_t at = 0; at < input.size(); ++at)
            tokenizer.feed(std::string_view(input).substr(at, 1));
    } else {
        tokenizer.feed(input);
    }
    tokenizer.finish();
    CaseRun run{test["description"].get<std::string>() + (bytewise ? ", a byte at a time" : ""),
                state, expectedTokens(test["output"], doubleEscaped), recorder.finish()};
    shortenNames(run.expected);
    shortenNames(run.actual);
    return run;
}

bool sameTokens(const CaseRun& run) {
    // The sizes are compared first, as std::equal reads as many expected tokens as there are
    // actual ones.
    return run.expected.size() == run.actual.size() &&
           std::equal(run.actual.begin(), run.actual.end(), run.expected.begin(), sameToken);
}

class html5lib_tokenizer : public ::testing::TestWithParam<std::string> {};

TEST_P(html5lib_tokenizer, gives_each_case_its_tokens) {
    const json file = readJson(tokenizerFolder + "/" + GetParam() + ".test");
    const json& tests = file.contains("tests") ? file["tests"] : file["xmlViolationTests"];
    std::size_t runs = 0;
    std::size_t passed = 0;
    for (const json& test : tests) {
        const json states = test.value("initialStates", json::array({"Data state"}));
        for (const std::string state : states) {
            // Whole and bytewise runs count separately, so a fault in resuming between feeds shows
            // as a failure of the bytewise run alone.
            for (const bool bytewise : {false, true}) {
                const CaseRun run = runCase(test, state, bytewise);
                ++runs;
                if (sameTokens(run)) {
                    ++passed;
                    continue;
                }
                ADD_FAILURE() << run.description << " [" << run.state << "]\n  expected "
                              << describe(run.expected) << "\n  actual   " << describe(run.actual);
            }
        }
    }
    std::cout << GetParam() << ": " << passed << " of " << runs << " runs\n";
    // A file without cases would otherwise pass unnoticed.
    EXPECT_GT(runs, 0U);
}

// Every file of the folder but xmlViolation.test, whose cases are of an XML serializer's.
std::vector<std::string> caseFiles() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(tokenizerFolder)) {
        const std::filesystem::path& path = entry.path();
        if (path.extension() == ".test" && path.stem() != "xmlViolation")
            names.push_back(path.stem().string());
    }
    // A directory is listed in no particular order; sorting keeps the order of the tests the same
    // everywhere.
    std::sort(names.begin(), names.end());
    return names;
}

// The file's stem is also the test's name, and GoogleTest accepts only ASCII letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(files, html5lib_tokenizer, ::testing::ValuesIn(caseFiles()),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace wendrix
