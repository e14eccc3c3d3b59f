/*
 * Lays out the help for the width of the terminal, replacing parts of CLI11's formatter. The width
 * is settled once, when WrappedHelp is made, and the same value sets the column where descriptions
 * start. Description, usage and footer are wrapped over the full width, option descriptions over
 * what their column leaves. All of them pass through wrappedLines, which keeps the text's own line
 * breaks and hands each line to wrappedLine.
 */
#include "wendrix/cli/HelpLayout.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

namespace wendrix::cli {

namespace {

constexpr std::size_t notTerminalWidth = 80;
constexpr std::size_t narrowest = 20;    // below it no text reads as one
constexpr std::size_t optionColumn = 30; // where CLI11 starts an option's description
constexpr std::size_t hanging = 2;
constexpr std::string_view commandStart = "$ ";
constexpr std::string_view commandGoesOn = " \\";
constexpr std::string_view objectStart = "{";

std::size_t columnsOf(std::string_view text) {
    // A character's UTF-8 bytes after its first take no column.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // Bytes of the form 10xxxxxx continue a character: "é" is C3 A9, of which only C3 is
        // counted.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::vector<std::string_view> wordsOf(std::string_view text) {
    std::vector<std::string_view> words;
    for (std::size_t at = text.find_first_not_of(' '); at != std::string_view::npos;) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        words.push_back(text.substr(at, end - at));
        at = text.find_first_not_of(' ', end);
    }
    return words;
}

// One line of text (no LF) as lines of at most width columns.
std::string wrappedLine(std::string_view line, std::size_t width) {
    // A line empty or all blanks finds no position; its size is taken instead, so the substr calls
    // below stay in range and the blanks come out as they were.
    const std::size_t indent = std::min(line.find_first_not_of(' '), line.size());
    const bool command = line.substr(indent).starts_with(commandStart);
    const bool hangs = command || line.substr(indent).starts_with(objectStart);
    // Room kept on each line of a command for the " \" that may have to end it.
    const std::size_t goesOn = command ? commandGoesOn.size() : 0;
    const std::string further(hangs ? indent + hanging : indent, ' ');
    std::string out(indent, ' ');
    std::size_t used = indent;
    bool first = true;
    for (const std::string_view word : wordsOf(line)) {
        const std::size_t columns = columnsOf(word);
        // The 1 is the blank before the word. With width 20 and 15 columns used, a word of 5 makes
        // 21 and moves down; in a command, 2 more are kept, so a word of 3 already does. A word is
        // never split, so one longer than the width overruns it.
        if (!first && used + 1 + columns + goesOn > width) {
            out.append(command ? commandGoesOn : "").append("\n").append(further);
            used = further.size();
        } else if (!first) {
            out += ' ';
            ++used;
        }
        out.append(word);
        used += columns;
        first = false;
    }
    return out;
}

} // namespace

std::size_t helpWidth() {
    std::size_t width = 0;
    if (const char* columns = std::getenv("COLUMNS")) {
        const std::string_view text(columns);
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), width);
        // The whole value must be a number: "80x" reads as 80 but leaves a rest, and counts as not
        // set, as does an empty value.
        if (error != std::errc() || end != text.data() + text.size())
            width = 0;
    }
    winsize size{};
    if (width == 0 && ::isatty(STDOUT_FILENO) == 1 &&
        ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0)
        width = size.ws_col;
    // COLUMNS=10 gives 20; a width of 0, from either source, means unknown and gives 80.
    return width == 0 ? notTerminalWidth : std::max(width, narrowest);
}

std::string wrappedLines(std::string_view text, std::size_t width) {
    std::string out;
    // The test is <= so that a text ending in LF still has its last, empty line; from then becomes
    // size + 1 and ends the loop.
    for (std::size_t from = 0; from <= text.size();) {
        const std::size_t lf = std::min(text.find('\n', from), text.size());
        out.append(wrappedLine(text.substr(from, lf - from), width));
        if (lf < text.size())
            out += '\n';
        from = lf + 1;
    }
    return out;
}

WrappedHelp::WrappedHelp() : width_(helpWidth()) {
    // A width of 80 gives 80 * 3 / 8 = 30, the most it can be; a width of 40 gives 15.
    column_width(std::min(optionColumn, width_ * 3 / 8));
}

std::string WrappedHelp::make_description(const CLI::App* app) const {
    return wrappedLines(CLI::Formatter::make_description(app), width_);
}

std::string WrappedHelp::make_footer(const CLI::App* app) const {
    return wrappedLines(CLI::Formatter::make_footer(app), width_);
}

// As CLI11 composes the help of a program without sub-commands.
std::string WrappedHelp::make_help(const CLI::App* app, std::string name,
                                   CLI::AppFormatMode mode) const {
    if (mode == CLI::AppFormatMode::Sub)
        return CLI::Formatter::make_help(app, std::move(name), mode);
    return make_description(app) + wrappedLines(make_usage(app, std::move(name)), width_) +
           make_positionals(app) + make_groups(app, mode) + make_subcommands(app, mode) + "\n" +
           make_footer(app);
}

// The description beside the option's names, its further lines under its first; where the
// names reach into its column, it begins on the next line, as CLI11 sets it.
std::string WrappedHelp::make_option(const CLI::Option* opt, bool is_positional) const {
    const std::size_t column = get_column_width();
    std::string names = "  " + make_option_name(opt, is_positional) + make_option_opts(opt);
    const std::string description = make_option_desc(opt);
    if (description.empty())
        return names + "\n";
    // At least one blank parts names and description: with column 30, names of 29 bytes get one
    // blank, names of 30 send the description to the next line.
    names += names.size() < column ? std::string(column - names.size(), ' ')
                                   : "\n" + std::string(column, ' ');
    // The test comes before the subtraction, as these sizes are unsigned and would wrap. Width 80
    // and column 30 leave 50; width 20 and column 7 would leave 13, so 20 is used.
    const std::string lines =
        wrappedLines(description, width_ > column + narrowest ? width_ - column : narrowest);
    std::string out = names;
    for (const char c : lines) {
        out += c;
        if (c == '\n')
            out.append(column, ' ');
    }
    return out + "\n";
}

} // namespace wendrix::cli
