#pragma once
// The texts of the journal and undo, for both front ends.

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

// Undo put no page back: the run stays as it was, to be undone later.
inline std::string nothingPutBack(int number) {
    return "No page of run " + std::to_string(number) +
           " could be put back, so the run stays as it was and can be undone later.";
}

inline std::string runInUse(int number) {
    return "Run " + std::to_string(number) +
           " is in use by a run or an undo that has not ended; try again once it has.";
}

// One message for every page left alone, a path a line.
inline std::string changedSinceRun(const std::vector<std::string>& paths) {
    std::string text = "These pages were changed after the run, so they were left as they are:";
    for (const std::string& path : paths)
        text.append("\n").append(shownText(path));
    return text;
}

// Follow the page's path in an error message.
inline constexpr const char* keptOriginalChanged =
    "the original kept for undo was changed since the run, so the page was left as it is";
inline std::string pageOutsideItsDirectory(const std::string& directory) {
    return "the journal places this page outside " + shownText(directory) +
           " (or on a way through a link), so undo left it alone";
}
inline constexpr const char* keptOriginalOutsideRunFolder =
    "the journal names the kept original outside the run's folder, so undo left the page alone";

// Why a folder of the journal is not used, after its path and owner.
inline constexpr const char* folderIsALink = "is a link";
inline constexpr const char* folderIsNoFolder = "is not a folder";
inline constexpr const char* folderOfAnotherUser = "belongs to another user";
inline constexpr const char* folderOpenToOthers = "may be read or changed by other users";

// The run, undo or listing stops before it touches anything.
inline std::string journalFolderRefused(const std::string& folder, const std::string& owner,
                                        const char* problem) {
    return "The journal folder " + shownText(folder) + " (owner: " + owner + ") " + problem +
           ", so Wendrix does not use it and changes nothing. Run with --no-journal (the "
           "run cannot be undone then), or set XDG_STATE_HOME to a folder of your own.";
}

// Before the system's description of what failed when the journal was opened.
inline constexpr const char* journalNotStarted =
    "No page was changed, because the journal that lets the run be undone could not be "
    "written: ";

// What removed the copies that a killed run or undo left beside the pages.
inline std::string leftoverCopiesRemoved(std::int64_t copies, const std::string& leftBy) {
    return "Removed " + std::to_string(copies) + (copies == 1 ? " copy" : " copies") +
           " left beside the pages by " + leftBy + ", which was ended before it could finish.";
}
inline std::string leftByRun(int number) {
    return "run " + std::to_string(number);
}
inline std::string leftByUndo(int number) {
    return "an undo of run " + std::to_string(number);
}
inline constexpr const char* leftByRunWithoutJournal = "a run without a journal";

} // namespace wendrix::messages
