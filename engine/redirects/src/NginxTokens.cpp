#include "NginxTokens.h"

#include "wendrix/seam/MapMessages.h"

namespace wendrix {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

void NginxTokens::skipSpaceAndComments() {
    while (!atEnd()) {
        if (text_[at_] == '#') {
            while (!atEnd() && text_[at_] != '\n')
                ++at_;
        } else if (!isSpace(text_[at_])) {
            return;
        } else if (text_[at_++] == '\n') {
            ++line_;
        }
    }
}

NginxToken NginxTokens::next() {
    skipSpaceAndComments();
    NginxToken token{NginxToken::Kind::Done, {}, line_};
    if (atEnd())
        return token;
    switch (text_[at_]) {
    case ';':
        token.kind = NginxToken::Kind::End;
        break;
    case '{':
        token.kind = NginxToken::Kind::Open;
        break;
    case '}':
        token.kind = NginxToken::Kind::Close;
        break;
    default:
        token.kind = NginxToken::Kind::Word;
        token.text = text_[at_] == '"' || text_[at_] == '\'' ? quoted() : plain();
        return token;
    }
    ++at_;
    return token;
}

// As nginx reads a backslash: before a quote or a backslash it keeps that sign, before t, r
// and n it is that control character, and before anything else it stays itself.
void NginxTokens::escaped(std::string& word) {
    const char sign = text_[++at_];
    switch (sign) {
    case '"':
    case '\'':
    case '\\':
        word.push_back(sign);
        break;
    case 't':
        word.push_back('\t');
        break;
    case 'r':
        word.push_back('\r');
        break;
    case 'n':
        word.push_back('\n');
        break;
    default:
        word.push_back('\\');
        word.push_back(sign);
        if (sign == '\n')
            ++line_;
    }
    ++at_;
}

std::string NginxTokens::quoted() {
    const char quote = text_[at_++];
    const std::int64_t opened = line_;
    std::string word;
    while (true) {
        if (atEnd() || (text_[at_] == '\\' && at_ + 1 == text_.size()))
            into_.refuse(opened, messages::mapQuoteNotClosed());
        if (text_[at_] == quote)
            break;
        if (text_[at_] == '\\') {
            escaped(word);
            continue;
        }
        if (text_[at_] == '\n')
            ++line_;
        word.push_back(text_[at_++]);
    }
    ++at_;
    if (!atEnd() && !isSpace(text_[at_]) && text_[at_] != ';' && text_[at_] != '{')
        into_.refuse(line_, messages::mapTextAfterQuote());
    return word;
}

// A word ends at white space, ";" or a "{" that does not open a variable's name ("${name}");
// a "}" or a quote inside it is part of it, as nginx has it.
std::string NginxTokens::plain() {
    std::string word;
    while (!atEnd()) {
        const char c = text_[at_];
        const bool variableName = c == '{' && word.ends_with('$');
        if (isSpace(c) || c == ';' || (c == '{' && !variableName))
            break;
        if (c == '\\' && at_ + 1 < text_.size()) {
            escaped(word);
            continue;
        }
        word.push_back(c);
        ++at_;
    }
    return word;
}

} // namespace wendrix
