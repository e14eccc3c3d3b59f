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

// The record the window keeps: what the user asked for, each group of a run's request with
// its fields at hand as the options menu and the boxes set them, and what the window keeps
// of its runs, set from their records. The main window owns one of these from its load to its
// unload. Counts are 64-bit so that no line, text or tally can overflow.
struct MainState : MatchRequest, PlaceRequest, MannerRequest {
    // The run's request as the window's fields ask it.
    RunRequest request() const {
        return {static_cast<const MatchRequest&>(*this), static_cast<const PlaceRequest&>(*this),
                static_cast<const MannerRequest&>(*this)};
    }
    // So that the operations named on the window's state take it as a run's request.
    operator RunRequest() const { return request(); } // NOLINT(google-explicit-constructor)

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
