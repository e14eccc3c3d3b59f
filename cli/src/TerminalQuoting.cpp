#include "wendrix/cli/TerminalQuoting.h"

#include <clocale>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <locale.h>

namespace wendrix::cli {

namespace {

// The locale of the user's terminal, used on this thread only while text is looked at, so
// that nothing else the program does (ASCII case folding among it) depends on it.
class TerminalLocale {
public:
    TerminalLocale() : previous_(::uselocale(locale())) {}
    ~TerminalLocale() { ::uselocale(previous_); }
    TerminalLocale(const TerminalLocale&) = delete;
    TerminalLocale& operator=(const TerminalLocale&) = delete;

private:
    static locale_t locale() {
        static const locale_t chosen = [] {
            locale_t fromEnvironment = ::newlocale(LC_CTYPE_MASK, "", locale_t{});
            return fromEnvironment ? fromEnvironment : ::newlocale(LC_CTYPE_MASK, "C", locale_t{});
        }();
        return chosen ? chosen : LC_GLOBAL_LOCALE;
    }

    locale_t previous_;
};

// Marks that change the direction of the text after them where a terminal follows them.
bool isDirectionControl(wchar_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// The length of the printable character text begins with; 0 when its first byte begins none.
std::size_t printableAt(std::string_view text) {
    const auto byte = static_cast<unsigned char>(text.front());
    if (byte < 0x80)
        return byte >= 0x20 && byte != 0x7f ? 1 : 0;
    std::mbstate_t state{};
    wchar_t c = 0;
    const std::size_t length = std::mbrtowc(&c, text.data(), text.size(), &state);
    if (length == 0 || length > text.size()) // a null character, or no whole character
        return 0;
    return std::iswprint(static_cast<wint_t>(c)) && !isDirectionControl(c) ? length : 0;
}

bool allPrintable(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = printableAt(text);
        if (length == 0)
            return false;
        text.remove_prefix(length);
    }
    return true;
}

// A byte as the shell's $'...' writes it.
std::string escaped(unsigned char byte) {
    switch (byte) {
    case '\a':
        return "\\a";
    case '\b':
        return "\\b";
    case '\f':
        return "\\f";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    case '\v':
        return "\\v";
    default:
        char octal[5];
        std::snprintf(octal, sizeof octal, "\\%03o", byte);
        return octal;
    }
}

} // namespace

std::string terminalQuoted(std::string_view text) {
    TerminalLocale inTerminalLocale;
    if (allPrintable(text))
        return std::string(text);
    std::string quoted = "'";
    bool inEscapes = false; // within $'...'
    while (!text.empty()) {
        const std::size_t length = printableAt(text);
        if (length == 0) {
            if (!inEscapes)
                quoted.append("'$'");
            inEscapes = true;
            quoted.append(escaped(static_cast<unsigned char>(text.front())));
            text.remove_prefix(1);
            continue;
        }
        if (inEscapes)
            quoted.append("''");
        inEscapes = false;
        if (text.front() == '\'')
            quoted.append("'\\''");
        else
            quoted.append(text.substr(0, length));
        text.remove_prefix(length);
    }
    return quoted + "'";
}

std::string terminalLines(std::string_view text) {
    std::string shown;
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        const bool crLf = lf != std::string_view::npos && line.ends_with('\r');
        if (crLf)
            line.remove_suffix(1);
        shown.append(terminalQuoted(line));
        if (lf == std::string_view::npos)
            break;
        shown.append(crLf ? "\r\n" : "\n");
        text.remove_prefix(lf + 1);
    }
    return shown;
}

} // namespace wendrix::cli
