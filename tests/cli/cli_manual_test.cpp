// The manual's table of wendrix-cli's options, held against the options its --help lists,
// both ways: an option added to the program without a row in the manual fails here, and so
// does a row left over from an option that is gone.
#include "CliRunner.h"
#include "support/Manual.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace wendrix::testing {
namespace {

using Forms = std::vector<std::string>; // {"-d", "--depth"}, or {"--diff"}

// The options of the "Options:" part of --help, each with its forms.
std::vector<Forms> helpOptions() {
    const Outcome help = runCli({"--help"});
    EXPECT_EQ(help.status, 0) << help.err;
    std::vector<Forms> options;
    std::istringstream lines(help.out);
    bool inOptions = false;
    for (std::string line; std::getline(lines, line);) {
        if (!inOptions) {
            inOptions = line == "Options:";
            continue;
        }
        if (line.empty())
            break;
        if (!line.starts_with("  -"))
            continue;
        // "  -p,--pattern GLOB ...    pages to take": the forms before the value's name.
        const std::string column = line.substr(2, line.find("  ", 2) - 2);
        Forms forms;
        std::istringstream names(column.substr(0, column.find(' ')));
        for (std::string form; std::getline(names, form, ',');)
            forms.push_back(form);
        options.push_back(forms);
    }
    return options;
}

// The rows of the manual's option table: their first cells, such as "`-m N`, `--max-count N`".
std::vector<std::string> manualRows() {
    return firstCells(manualSource(), "`-");
}

TEST(cli_manual, the_help_is_read_for_the_options_of_each_part_of_the_program) {
    const std::vector<Forms> options = helpOptions();
    for (const Forms& expected :
         {Forms{"-d", "--depth"}, Forms{"--diff"}, Forms{"--apply"}, Forms{"--json"}})
        EXPECT_NE(std::find(options.begin(), options.end(), expected), options.end())
            << expected.back();
    EXPECT_FALSE(namesWord("`--exclude-dir GLOB`", "--exclude"))
        << "an option is not found in a longer one";
    EXPECT_TRUE(namesWord("`--exclude GLOB`", "--exclude"));
}

TEST(cli_manual, every_option_of_the_help_has_a_row_in_the_manual) {
    const std::vector<std::string> rows = manualRows();
    for (const Forms& forms : helpOptions()) {
        const bool inARow = std::any_of(rows.begin(), rows.end(), [&](const std::string& row) {
            return std::all_of(forms.begin(), forms.end(),
                               [&](const std::string& form) { return namesWord(row, form); });
        });
        EXPECT_TRUE(inARow) << forms.back() << " has no row of its own in " << WENDRIX_MANUAL;
    }
}

TEST(cli_manual, every_row_of_the_manual_is_an_option_of_the_help) {
    const std::vector<Forms> options = helpOptions();
    const std::vector<std::string> rows = manualRows();
    ASSERT_FALSE(rows.empty()) << "no option table in " << WENDRIX_MANUAL;
    for (const std::string& row : rows) {
        // Each `-x ARG` of the cell names an option of the help.
        std::istringstream pieces(row);
        for (std::string piece; std::getline(pieces, piece, '`');) {
            if (!piece.starts_with('-'))
                continue;
            const std::string form = piece.substr(0, piece.find(' '));
            const bool listed = std::any_of(options.begin(), options.end(), [&](const Forms& f) {
                return std::find(f.begin(), f.end(), form) != f.end();
            });
            EXPECT_TRUE(listed) << form << " of the manual is no option of wendrix-cli";
        }
    }
}

} // namespace
} // namespace wendrix::testing
