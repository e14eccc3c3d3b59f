#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wendrix {

// Working record of one ReplaceInLine call; kept in MainState so that the
// last prompt and its answer can be inspected after a run.
struct LineWork {
    std::string workText;
    std::size_t searchLength = 0;
    std::size_t replaceLength = 0;
    std::size_t position = 0;  // 1-based; 0 means no further occurrence
    std::optional<int> answer; // button code of the last confirmation prompt
    std::string prompt;        // the last confirmation prompt shown
};

// Absolute directory paths of a sub-directory run; entry 0 is the start directory.
using DirectoryList = std::vector<std::string>;

// Everything the window captures and the engine works on. The main window owns
// one of these from its load to its unload; the engine takes no other settings.
// Counts are 64-bit so that no line, text or tally can overflow.
struct MainState {
    bool includeSubdirectories = false;
    bool confirmEach = false;
    bool caseSensitive = false;
    bool reportWhenDone = false;
    bool keepBackup = false;
    std::int64_t changeCount = 0;
    std::string searchText;
    std::string replaceText;
    std::string lineBreak;
    bool atDriveRoot = false;
    DirectoryList directoryList;
    std::int64_t lastDirectoryIndex = 0;
    std::int64_t depth = 0;
    std::string languageCode;
    std::string lineLabel;
    std::string replaceLabel;
    LineWork lineWork;
};

} // namespace wendrix
