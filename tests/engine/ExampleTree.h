#pragma once

#include "support/TempDir.h"

#include <filesystem>
#include <string>

namespace wendrix::testing {

inline std::string repeatedLines(const std::string& line, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line + "\r\n";
    return text;
}

// S holds A and B, A holds A1 and A2, B holds B1, A1 holds X; listed here in the order
// of a full run. Each page holds its own number of lines to change, so the final
// reports tell which directory was rewritten when; B has nothing to change.
struct ExampleDirectory {
    const char* path;
    int changes;
};
inline constexpr ExampleDirectory exampleTree[] = {
    {"S", 1}, {"S/A", 2}, {"S/B", 0}, {"S/A/A1", 3}, {"S/A/A2", 4}, {"S/B/B1", 5}, {"S/A/A1/X", 6}};

inline std::string originalPage(const ExampleDirectory& directory) {
    return directory.changes == 0 ? repeatedLines("nothing here", 1)
                                  : repeatedLines("old", directory.changes);
}

inline void makeExampleTree(const std::filesystem::path& base) {
    for (const ExampleDirectory& directory : exampleTree)
        writeFile(base / directory.path / "page.htm", originalPage(directory));
}

} // namespace wendrix::testing
