#pragma once
// The user manual, docs/manual.md, from which the HTML manual that F1 opens is made, for the
// tests that hold the options of both front ends against the rows of its option tables.

#include <cctype>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix::testing {

inline std::string manualSource() {
    std::ifstream in(WENDRIX_MANUAL, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << WENDRIX_MANUAL;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first cell of each row of the manual's tables whose first cell begins with start:
// "| **&Copy** | ..." is "**&Copy**", and "| `-m N`, `--max-count N` | ..." is
// "`-m N`, `--max-count N`".
inline std::vector<std::string> firstCells(const std::string& manual, std::string_view start) {
    std::vector<std::string> cells;
    std::istringstream lines(manual);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("| ") || line.compare(2, start.size(), start) != 0)
            continue;
        const std::size_t end = line.find(" |", 2);
        cells.push_back(line.substr(2, end == std::string::npos ? std::string::npos : end - 2));
    }
    return cells;
}

// Whether text names word as a whole: "--exclude" is not named by "--exclude-dir" alone.
inline bool namesWord(std::string_view text, std::string_view word) {
    const auto inWord = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
    };
    for (std::size_t at = text.find(word); at != std::string_view::npos;
         at = text.find(word, at + 1)) {
        const std::size_t after = at + word.size();
        if ((at == 0 || !inWord(text[at - 1])) && (after == text.size() || !inWord(text[after])))
            return true;
    }
    return false;
}

} // namespace wendrix::testing
