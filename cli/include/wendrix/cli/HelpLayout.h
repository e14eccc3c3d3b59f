#pragma once
// --help laid out for where it is read: wrapped to the terminal's width, or to COLUMNS, and to
// 80 columns when it is no terminal (a pager, a file), never breaking inside a word, so that
// no terminal breaks a word of it at its edge.

#include <CLI/CLI.hpp>
#include <cstddef>
#include <string>
#include <string_view>

namespace wendrix::cli {

// The columns the help is wrapped to: COLUMNS where it is set, else the width of the terminal
// standard output is, else 80.
std::size_t helpWidth();

// Each line of text wrapped to width: its leading blanks are its indent, which its further
// lines keep, but those of a command ("$ ...") and of a JSON object's shape ("{...") hang two
// columns deeper. A command ends each of its lines but the last in " \", so that a shell takes
// it whole. A word longer than a line stands whole on a line of its own.
std::string wrappedLines(std::string_view text, std::size_t width);

// CLI11's help with every text so wrapped.
class WrappedHelp : public CLI::Formatter {
public:
    WrappedHelp();
    std::string make_description(const CLI::App* app) const override;
    std::string make_footer(const CLI::App* app) const override;
    std::string make_option(const CLI::Option* opt, bool is_positional) const override;
    // CLI11's help, its usage wrapped too, whoever writes it.
    std::string make_help(const CLI::App* app, std::string name,
                          CLI::AppFormatMode mode) const override;

private:
    std::size_t width_;
};

} // namespace wendrix::cli
