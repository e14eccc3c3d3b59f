/*
 * Finds the encoding a page declares in its first bytes, much as the HTML standard's prescan does.
 * prescanEncoding tries the byte patterns of a UTF-16 XML declaration, then MetaScan's walk over
 * the tags, then an XML declaration in ASCII. MetaScan's methods share a position and a ran-out
 * flag: each step moves the position past one construct or attribute, and a step that meets the
 * end of the bytes sets the flag, which ends the scan without a result.
 */
#include "wendrix/encoding/MetaPrescan.h"

#include "wendrix/encoding/AsciiText.h"

#include <algorithm>
#include <string>
#include <vector>

namespace wendrix {

namespace {

constexpr auto npos = std::string_view::npos;

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A <meta> declares bytes read as ASCII, so it cannot mean UTF-16; and x-user-defined was
// never a page's encoding.
PageEncoding asMetaDeclares(const PageEncoding& encoding) {
    if (encoding.utf16())
        return utf8Encoding();
    if (encoding.name == "x-user-defined")
        return windows1252Encoding();
    return encoding;
}

// "charset=" in the content of <meta http-equiv="Content-Type">, as in "text/html;
// charset=iso-8859-1". The value is already lower-cased by the attribute rules.
std::optional<PageEncoding> encodingFromContent(std::string_view content) {
    std::size_t at = 0;
    for (;;) {
        const std::size_t word = content.find("charset", at);
        if (word == npos)
            return std::nullopt;
        // The search resumes from here when no "=" follows the word, so "charset x; charset=utf-8"
        // still yields utf-8.
        at = word + 7;
        while (at < content.size() && isAsciiWhitespace(content[at]))
            ++at;
        if (at == content.size() || content[at] != '=')
            continue;
        ++at;
        while (at < content.size() && isAsciiWhitespace(content[at]))
            ++at;
        if (at == content.size())
            return std::nullopt;
        const char quote = content[at];
        if (quote == '"' || quote == '\'') {
            const std::size_t close = content.find(quote, at + 1);
            if (close == npos)
                return std::nullopt;
            return encodingForLabel(content.substr(at + 1, close - at - 1));
        }
        // An unquoted label ends at whitespace or a semicolon: "charset=utf-8; x" gives "utf-8".
        const std::size_t end = content.find_first_of("\t\n\f\r ;", at);
        return encodingForLabel(content.substr(at, end == npos ? npos : end - at));
    }
}

std::size_t skipControlsAndSpaces(std::string_view bytes, std::size_t at) {
    while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) <= 0x20)
        ++at;
    return at;
}

// <?xml version="1.0" encoding="ISO-8859-1"?> at the very start of the page.
std::optional<PageEncoding> xmlDeclaredEncoding(std::string_view bytes) {
    if (!bytes.starts_with("<?xml"))
        return std::nullopt;
    const std::size_t end = bytes.find('>');
    if (end == npos)
        return std::nullopt;
    // Only the part before the first '>' is searched, so the word "encoding" in later markup does
    // not count. The cut starts at 0, so the position found also holds in bytes.
    std::size_t at = bytes.substr(0, end).find("encoding");
    if (at == npos)
        return std::nullopt;
    at = skipControlsAndSpaces(bytes, at + 8);
    if (at == bytes.size() || bytes[at] != '=')
        return std::nullopt;
    at = skipControlsAndSpaces(bytes, at + 1);
    if (at == bytes.size() || (bytes[at] != '"' && bytes[at] != '\''))
        return std::nullopt;
    const std::size_t close = bytes.find(bytes[at], at + 1);
    if (close == npos)
        return std::nullopt;
    const std::string_view label = bytes.substr(at + 1, close - at - 1);
    // A label with a space or control character in it is refused whole, not trimmed.
    if (std::any_of(label.begin(), label.end(),
                    [](char c) { return static_cast<unsigned char>(c) <= 0x20; }))
        return std::nullopt;
    const auto encoding = encodingForLabel(label);
    // The declaration was matched as ASCII bytes, so the page cannot be UTF-16 whatever the label
    // says. Unlike asMetaDeclares, this leaves x-user-defined as it is.
    if (encoding && encoding->utf16())
        return utf8Encoding();
    return encoding;
}

struct Attribute {
    std::string name;
    std::string value;
};

// The prescan's loop over tags. Running out of bytes anywhere ends it without a result.
class MetaScan {
public:
    explicit MetaScan(std::string_view bytes) : bytes_(bytes) {}

    std::optional<PageEncoding> run() {
        // The ++at_ steps off the last byte that atTag left it on. ranOut_ has to be tested as
        // well, because moveTo leaves at_ where it was when nothing was found.
        for (; at_ < bytes_.size() && !ranOut_; ++at_) {
            if (auto declared = atTag())
                return declared;
        }
        return std::nullopt;
    }

private:
    // Leaves at_ on the last byte of what it passed over.
    std::optional<PageEncoding> atTag() {
        const std::string_view rest = bytes_.substr(at_);
        // The search for the end starts at the opening dashes, which may serve as the closing ones
        // too: "<!-->" is a whole comment. The offset 2 puts at_ on its '>'.
        if (rest.starts_with("<!--"))
            moveTo(bytes_.find("-->", at_ + 2), 2);
        else if (isMetaStart(rest))
            return meta();
        else if (rest.size() >= 2 && rest[0] == '<' &&
                 (isLetter(rest[1]) || (rest[1] == '/' && rest.size() >= 3 && isLetter(rest[2]))))
            skipTag();
        else if (rest.starts_with("<!") || rest.starts_with("</") || rest.starts_with("<?"))
            moveTo(bytes_.find('>', at_ + 1), 0);
        return std::nullopt;
    }

    // Requires whitespace or '/' after the name, so "<metadata>" is skipped like any other tag.
    static bool isMetaStart(std::string_view rest) {
        if (rest.size() < 6 || rest[0] != '<')
            return false;
        for (std::size_t i = 0; i < 4; ++i)
            if (lowerAscii(rest[i + 1]) != "meta"[i])
                return false;
        return isAsciiWhitespace(rest[5]) || rest[5] == '/';
    }

    void moveTo(std::size_t found, std::size_t offset) {
        if (found == npos)
            ranOut_ = true;
        else
            at_ = found + offset;
    }

    // Reads the attributes only to throw them away, because a '>' inside a quoted value must not
    // end the tag: in <a title="x > y"> the scan stops on the second '>'.
    void skipTag() {
        moveTo(bytes_.find_first_of("\t\n\f\r >", at_), 0);
        while (!ranOut_ && attribute()) {
        }
    }

    std::optional<PageEncoding> meta() {
        // Passes over "<meta" and lands on the whitespace or '/' that isMetaStart checked.
        at_ += 5;
        std::vector<std::string> seen;
        bool gotPragma = false;
        // Empty until an attribute offers an encoding. True for one taken from content, which
        // counts only with http-equiv="content-type" in the same tag; false once a charset
        // attribute is seen, which needs no such partner.
        std::optional<bool> needPragma;
        bool charsetSet = false; // set and still empty: a label that names no encoding
        std::optional<PageEncoding> charset;
        while (auto attr = attribute()) {
            // The first of two attributes with the same name wins: <meta charset=utf-8
            // charset=koi8-r> declares UTF-8.
            if (std::find(seen.begin(), seen.end(), attr->name) != seen.end())
                continue;
            seen.push_back(attr->name);
            if (attr->name == "http-equiv") {
                gotPragma = gotPragma || attr->value == "content-type";
            } else if (attr->name == "content") {
                auto fromContent = encodingFromContent(attr->value);
                // A charset attribute beats content in either order: it overwrites an encoding
                // content gave earlier, and charsetSet keeps later content out even when the
                // charset label named no encoding.
                if (fromContent && !charsetSet) {
                    charset = fromContent;
                    charsetSet = true;
                    needPragma = true;
                }
            } else if (attr->name == "charset") {
                charset = encodingForLabel(attr->value);
                charsetSet = true;
                needPragma = false;
            }
        }
        // With ranOut_ set the tag was never closed in these bytes, so even a charset already read
        // is dropped.
        if (ranOut_ || !needPragma || (*needPragma && !gotPragma) || !charset)
            return std::nullopt;
        return asMetaDeclares(*charset);
    }

    // More than a test: meeting the end also sets ranOut_, which is how callers tell a nullopt for
    // missing bytes from one for the tag's '>'.
    bool atEnd() {
        if (at_ < bytes_.size())
            return false;
        ranOut_ = true;
        return true;
    }

    void skipSpaces() {
        while (at_ < bytes_.size() && isAsciiWhitespace(bytes_[at_]))
            ++at_;
    }

    // One attribute of a tag, its name and value lower-cased; nullopt at the tag's '>' or
    // when the bytes run out.
    std::optional<Attribute> attribute() {
        while (at_ < bytes_.size() && (isAsciiWhitespace(bytes_[at_]) || bytes_[at_] == '/'))
            ++at_;
        if (atEnd() || bytes_[at_] == '>')
            return std::nullopt;
        Attribute attr;
        for (;; ++at_) {
            if (atEnd())
                return std::nullopt;
            const char c = bytes_[at_];
            // A '=' with no name before it becomes part of the name: "=x=1" is the attribute "=x"
            // with the value "1".
            if (c == '=' && !attr.name.empty()) {
                ++at_;
                return withValue(std::move(attr));
            }
            if (isAsciiWhitespace(c))
                break;
            // at_ stays on this byte, so the next call skips the '/' or ends the tag at the '>'.
            if (c == '/' || c == '>')
                return attr;
            attr.name += lowerAscii(c);
        }
        skipSpaces();
        if (atEnd())
            return std::nullopt;
        // Whitespace may stand before the '=', as in "charset = utf-8". Any other byte here begins
        // the next attribute or ends the tag, so it is left for the next call.
        if (bytes_[at_] != '=')
            return attr;
        ++at_;
        return withValue(std::move(attr));
    }

    std::optional<Attribute> withValue(Attribute attr) {
        skipSpaces();
        if (atEnd())
            return std::nullopt;
        const char first = bytes_[at_];
        if (first == '"' || first == '\'') {
            const std::size_t close = bytes_.find(first, at_ + 1);
            if (close == npos) {
                ranOut_ = true;
                return std::nullopt;
            }
            appendLower(attr.value, bytes_.substr(at_ + 1, close - at_ - 1));
            at_ = close + 1;
            return attr;
        }
        // Nothing after the '=' gives an empty value. The '>' is not consumed, so the next call to
        // attribute sees the tag end.
        if (first == '>')
            return attr;
        for (;; ++at_) {
            if (atEnd())
                return std::nullopt;
            const char c = bytes_[at_];
            if (isAsciiWhitespace(c) || c == '>')
                return attr;
            attr.value += lowerAscii(c);
        }
    }

    static void appendLower(std::string& to, std::string_view text) {
        for (char c : text)
            to += lowerAscii(c);
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
    bool ranOut_ = false;
};

} // namespace

std::optional<SniffedEncoding> prescanEncoding(std::string_view head) {
    // A UTF-16 XML declaration without a BOM; the encoding name it gives is not read.
    if (head.starts_with(std::string_view("<\0?\0x\0", 6)))
        return SniffedEncoding{*encodingForLabel("utf-16le"), EncodingRule::XmlDeclaration, 0};
    if (head.starts_with(std::string_view("\0<\0?\0x", 6)))
        return SniffedEncoding{*encodingForLabel("utf-16be"), EncodingRule::XmlDeclaration, 0};
    // A <meta> outranks an ASCII XML declaration: a page with encoding="koi8-r" in its <?xml ...?>
    // and a later <meta charset=utf-8> is UTF-8. The scan passes over the <?xml ...?> on its way.
    if (auto declared = MetaScan(head).run())
        return SniffedEncoding{*declared, EncodingRule::MetaDeclaration, 0};
    if (auto declared = xmlDeclaredEncoding(head))
        return SniffedEncoding{*declared, EncodingRule::XmlDeclaration, 0};
    return std::nullopt;
}

} // namespace wendrix
