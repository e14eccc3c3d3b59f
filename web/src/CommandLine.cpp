/*
 * Splits command lines into arguments and puts an address in place of their field codes. Splitting
 * always comes first and expansion works on one finished argument, so blanks or quotes in the
 * address cannot create further arguments. The placeholder test and the expansion walk the codes
 * by the same rule and must be changed together.
 */
#include "wendrix/web/CommandLine.h"

#include <algorithm>
#include <optional>

namespace wendrix::web {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool escapableInDoubleQuotes(char c) {
    return c == '"' || c == '`' || c == '$' || c == '\\';
}

bool isPlaceholder(char code) {
    return code == '1' || code == 's' || code == 'u' || code == 'U';
}

// A code in neither list, such as "%2", is no field code and stays in the argument as written.
bool isDroppedFieldCode(char code) {
    constexpr std::string_view dropped = "fFickdDnNvm";
    return dropped.find(code) != std::string_view::npos;
}

// Reads one argument starting at pos (not a blank); leaves pos after it.
std::string readArgument(std::string_view line, std::size_t& pos) {
    std::string argument;
    // The quote character now open, or 0 outside quotes. Quotes may begin and end within an
    // argument: a"b c"d gives the one argument ab cd.
    char quote = 0;
    while (pos < line.size() && (quote || !isBlank(line[pos]))) {
        const char c = line[pos++];
        if (quote == '\'') {
            if (c == '\'')
                quote = 0;
            else
                argument += c;
        } else if (c == quote) {
            quote = 0;
        } else if (!quote && (c == '"' || c == '\'')) {
            quote = c;
        } else if (c == '\\' && pos < line.size() &&
                   (!quote || escapableInDoubleQuotes(line[pos]))) {
            // Inside double quotes a backslash before any other character is kept, so "a\n" stays
            // a, backslash, n. A backslash that ends the line is kept too.
            argument += line[pos++];
        } else {
            argument += c;
        }
    }
    // A quote left open simply ends with the line, and a pair of empty quotes gives an empty
    // argument.
    return argument;
}

// True when argument holds %1, %s, %u or %U, read as commandArguments reads field codes.
bool holdsPlaceholderCode(const std::string& argument) {
    for (std::size_t i = 0; i + 1 < argument.size(); ++i) {
        const char code = argument[i + 1];
        // In "%%s" the first two characters form one code and are skipped together, so the s is
        // plain text and no placeholder is found.
        if (argument[i] != '%' || !(code == '%' || isPlaceholder(code) || isDroppedFieldCode(code)))
            continue;
        if (isPlaceholder(code))
            return true;
        ++i; // "%%" is one '%'
    }
    return false;
}

// An argument the splitter reads back as it is.
std::string quotedArgument(const std::string& argument) {
    std::string quoted = "'";
    // A single quote cannot stand inside single quotes, so it closes them, adds an escaped one and
    // reopens: it's becomes 'it'\''s'.
    for (const char c : argument)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The argument with its field codes expanded; empty when only dropped codes made it up.
std::optional<std::string> expandFieldCodes(const std::string& argument, std::string_view address) {
    std::string expanded;
    bool droppedCode = false;
    for (std::size_t i = 0; i < argument.size(); ++i) {
        const char c = argument[i];
        // A '%' at the very end gets '\0' as its code, which matches nothing, so it is copied as
        // it is.
        const char code = i + 1 < argument.size() ? argument[i + 1] : '\0';
        if (c != '%' || !(code == '%' || isPlaceholder(code) || isDroppedFieldCode(code))) {
            expanded += c;
            continue;
        }
        ++i;
        if (code == '%')
            expanded += '%';
        else if (isPlaceholder(code))
            expanded += address;
        else
            droppedCode = true;
    }
    // Tells an argument of dropped codes alone, which vanishes, from one written as "", which
    // stays. "--icon=%i" is kept as "--icon=".
    if (expanded.empty() && droppedCode)
        return std::nullopt;
    return expanded;
}

} // namespace

std::vector<std::string> splitCommandLine(std::string_view commandLine) {
    std::vector<std::string> arguments;
    std::size_t pos = 0;
    while (true) {
        while (pos < commandLine.size() && isBlank(commandLine[pos]))
            ++pos;
        if (pos == commandLine.size())
            return arguments;
        arguments.push_back(readArgument(commandLine, pos));
    }
}

bool holdsPlaceholder(std::string_view commandLine) {
    const std::vector<std::string> arguments = splitCommandLine(commandLine);
    return std::any_of(arguments.begin(), arguments.end(), holdsPlaceholderCode);
}

// Tries the plain addition first and splits it again to see whether the placeholder became an
// argument of its own. For foo "bar it would end up inside the last argument, so the result is
// 'foo' 'bar' %s instead. Field codes already in the line survive the quoting, since expansion
// sees only the split arguments.
std::string withPlaceholderAppended(std::string_view commandLine) {
    constexpr std::string_view placeholder = "%s";
    std::vector<std::string> arguments = splitCommandLine(commandLine);
    std::string appended = std::string(commandLine) + " " + std::string(placeholder);
    std::vector<std::string> expected = arguments;
    expected.emplace_back(placeholder);
    if (splitCommandLine(appended) == expected)
        return appended;
    std::string requoted;
    for (const std::string& argument : arguments)
        requoted += quotedArgument(argument) + " ";
    return requoted + std::string(placeholder);
}

// The result is empty for a blank line or one made only of dropped codes, so check it before
// taking the first argument as the program.
std::vector<std::string> commandArguments(std::string_view commandLine, std::string_view address) {
    std::vector<std::string> arguments;
    for (const std::string& argument : splitCommandLine(commandLine))
        if (auto expanded = expandFieldCodes(argument, address))
            arguments.push_back(std::move(*expanded));
    return arguments;
}

} // namespace wendrix::web
