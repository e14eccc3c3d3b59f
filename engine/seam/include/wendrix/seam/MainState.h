#pragma once

#include "wendrix/seam/RunRequest.h"
#include "wendrix/seam/RunSink.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wendrix {

// Working record of one ReplaceInLine call; kept in MainState so that the last prompt and
// its answer can be inspected after a run.
struct LineWork {
    std::string workText;
    std::optional<int> answer; // button code of the last confirmation prompt
    std::string prompt;        // the last confirmation prompt shown
};

// The record a front end keeps while it runs the engine: what the user asked for (the
// request) and what a run fills in as it goes. The main window owns one of these from its
// load to its unload. Counts are 64-bit so that no line, text or tally can overflow.
struct MainState : RunRequest {
    std::int64_t changeCount = 0;
    std::string lineBreak;
    bool atDriveRoot = false;
    DirectoryList directoryList;
    std::int64_t lastDirectoryIndex = 0;
    std::string languageCode;
    std::string lineLabel;
    std::string replaceLabel;
    LineWork lineWork;
};

} // namespace wendrix
