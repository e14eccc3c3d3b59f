// The manual's table of the window's options, held against the Options menu's own table both
// ways, and the manual F1 opens held against the Markdown it is made from.
#include "info/ProgramInfo.h"
#include "support/Manual.h"
#include "support/TempDir.h"
#include "wendrix/ui/OptionTable.h"

#include <QCoreApplication>
#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace wendrix::testing {
namespace {

// The first cells of the window's option table: "**&Copy**", each caption in bold, with its
// key's "&" wherever it stands.
std::vector<std::string> manualRows() {
    std::vector<std::string> rows = firstCells(manualSource(), "**");
    std::erase_if(rows, [](const std::string& row) { return row.find('&') == std::string::npos; });
    return rows;
}

std::string bold(const char* caption) {
    return std::string("**").append(caption).append("**");
}

TEST(manual, every_option_of_the_window_has_a_row_in_the_manual) {
    const std::vector<std::string> rows = manualRows();
    for (const ui::OptionRow& option : ui::optionTable)
        EXPECT_NE(std::find(rows.begin(), rows.end(), bold(option.english)), rows.end())
            << option.english << " has no row in " << WENDRIX_MANUAL;
}

TEST(manual, every_row_of_the_window_options_is_an_option_of_the_menu) {
    const std::vector<std::string> rows = manualRows();
    ASSERT_FALSE(rows.empty()) << "no option table in " << WENDRIX_MANUAL;
    for (const std::string& row : rows)
        EXPECT_TRUE(
            std::any_of(ui::optionTable.begin(), ui::optionTable.end(),
                        [&](const ui::OptionRow& option) { return bold(option.english) == row; }))
            << row << " of the manual is no option of the window";
}

TEST(manual, the_manual_f1_opens_is_made_from_the_markdown) {
    const std::string built = readFile(QCoreApplication::applicationDirPath().toStdString() + '/' +
                                       std::string(helpFileName));
    EXPECT_NE(built.find("<title>Wendrix " + std::string(programVersion) + " manual</title>"),
              std::string::npos);
    for (const ui::OptionRow& option : ui::optionTable) {
        std::string html = "<strong>";
        for (const char* at = option.english; *at != '\0'; ++at)
            html.append(*at == '&' ? "&amp;" : std::string(1, *at));
        html.append("</strong>");
        EXPECT_NE(built.find(html), std::string::npos) << html;
    }
    // Each heading of the Markdown is one of the page's, at its level.
    std::istringstream lines(manualSource());
    int headings = 0;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t level = line.find_first_not_of('#');
        if (level < 2 || level > 3 || line[level] != ' ')
            continue;
        // Built by appending: GCC at -O3 takes "<" + a temporary for an overlapping copy.
        const std::string tag = std::string("h").append(std::to_string(level));
        std::string heading;
        heading.append("<").append(tag).append(">").append(line, level + 1);
        heading.append("</").append(tag).append(">");
        EXPECT_NE(built.find(heading), std::string::npos) << heading;
        ++headings;
    }
    EXPECT_GT(headings, 10);
}

} // namespace
} // namespace wendrix::testing
