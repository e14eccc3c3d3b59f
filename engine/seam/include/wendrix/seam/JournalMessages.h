#pragma once
// The texts of undo, for both front ends.

#include "wendrix/seam/ShownText.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wendrix::messages {

inline std::string pagesText(std::int64_t pages) {
    return std::to_string(pages) + (pages == 1 ? " page" : " pages");
}

// Asked with OK and Cancel before the last run is undone.
inline std::string undoQuestion(std::int64_t pages, const std::string& startDirectory) {
    return "The last run changed " + pagesText(pages) + " in " + shownText(startDirectory) +
           ". Put them back as they were before it?";
}

inline constexpr const char* nothingToUndo = "There is no run to undo.";

inline std::string runAlreadyUndone(int number) {
    return "Run " + std::to_string(number) + " has been undone already.";
}

inline std::string noSuchRun(int number) {
    return "There is no run " + std::to_string(number) + " in the journal.";
}

inline std::string pagesRestored(std::int64_t pages) {
    return "Undone: " + pagesText(pages) + " put back as they were.";
}

// One message for every page left alone, a path a line.
inline std::string changedSinceRun(const std::vector<std::string>& paths) {
    std::string text = "These pages were changed after the run, so they were left as they are:";
    for (const std::string& path : paths)
        text.append("\n").append(shownText(path));
    return text;
}

// Follows the page's path in an error message.
inline constexpr const char* keptOriginalChanged =
    "the original kept for undo was changed since the run, so the page was left as it is";

} // namespace wendrix::messages
