#pragma once
// The texts of the journal and undo, for both front ends; looked up in the catalogue of the
// language in use when they are made.

#include "wendrix/seam/Messages.h"
#include "wendrix/seam/ShownText.h"
#include "wendrix/text/Text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wendrix::messages {

// Asked with OK and Cancel before the run an undo without a number takes is undone.
inline std::string undoQuestion(int number, std::int64_t pages, const std::string& startDirectory) {
    return text::fill(text::trn("Run %1 changed %2 page in %3. Put it back as it was before it?",
                                "Run %1 changed %2 pages in %3. Put them back as they were before "
                                "it?",
                                pages),
                      {std::to_string(number), std::to_string(pages), shownText(startDirectory)});
}

// Told before an undo without a number works, so that its run is never a surprise.
inline std::string undoingRun(int number, std::int64_t pages, const std::string& startDirectory) {
    return text::fill(text::trn("Undoing run %1, which changed %2 page in %3.",
                                "Undoing run %1, which changed %2 pages in %3.", pages),
                      {std::to_string(number), std::to_string(pages), shownText(startDirectory)});
}

inline const char* nothingToUndo() {
    return text::tr("There is no run to undo.");
}

// The journal holds runs, but an undo without a number takes none of them.
inline const char* noRunLeftToUndo() {
    return text::tr("No run is left to undo: each run in the journal has been undone, or put no "
                    "page back when it was last undone.");
}

inline std::string runAlreadyUndone(int number) {
    return text::fill(text::tr("Run %1 has been undone already."), {std::to_string(number)});
}

inline std::string noSuchRun(int number) {
    return text::fill(text::tr("There is no run %1 in the journal."), {std::to_string(number)});
}

inline std::string pagesRestored(std::int64_t pages) {
    return text::fill(text::trn("Undone: %1 page put back as it was.",
                                "Undone: %1 pages put back as they were.", pages),
                      {std::to_string(pages)});
}

// Undo put no page back: the run stays as it was, to be undone later.
inline std::string nothingPutBack(int number) {
    return text::fill(text::tr("No page of run %1 could be put back, so the run stays as it was "
                               "and can be undone later."),
                      {std::to_string(number)});
}

inline std::string runInUse(int number) {
    return text::fill(text::tr("Run %1 is in use by a run or an undo that has not ended; try "
                               "again once it has."),
                      {std::to_string(number)});
}

// One message for every page left alone, a path a line.
inline std::string changedSinceRun(const std::vector<std::string>& paths) {
    std::string text = text::trn("This page was changed after the run, so it was left as it is:",
                                 "These pages were changed after the run, so they were left as "
                                 "they are:",
                                 static_cast<std::int64_t>(paths.size()));
    for (const std::string& path : paths)
        text.append("\n").append(shownText(path));
    return text;
}

// Follow the page's path in an error message.
inline const char* keptOriginalChanged() {
    return text::tr(
        "the original kept for undo was changed since the run, so the page was left as it is");
}
inline std::string pageOutsideItsDirectory(const std::string& directory) {
    return text::fill(text::tr("the journal places this page outside %1 (or on a way through a "
                               "link), so undo left it alone"),
                      {shownText(directory)});
}
inline const char* keptOriginalOutsideRunFolder() {
    return text::tr(
        "the journal names the kept original outside the run's folder, so undo left the page "
        "alone");
}

// Why a folder of the journal is not used, after its path and owner.
inline const char* folderIsALink() {
    return text::tr("is a link");
}
inline const char* folderIsNoFolder() {
    return text::tr("is not a folder");
}
inline const char* folderOfAnotherUser() {
    return text::tr("belongs to another user");
}
inline const char* folderOpenToOthers() {
    return text::tr("may be read or changed by other users");
}

// The run, undo or listing stops before it touches anything.
inline std::string journalFolderRefused(const std::string& folder, const std::string& owner,
                                        const std::string& problem) {
    // TRANSLATORS: %1 is a folder, %2 its owner, %3 what is wrong with it ("is a link",
    // "belongs to another user", ...).
    return text::fill(text::tr("The journal folder %1 (owner: %2) %3, so Wendrix does not use it "
                               "and changes nothing. Run with --no-journal (the run cannot be "
                               "undone then), or set XDG_STATE_HOME to a folder of your own."),
                      {shownText(folder), owner, problem});
}

// Before the system's description of what failed when the journal was opened.
inline const char* journalNotStarted() {
    return text::tr("No page was changed, because the journal that lets the run be undone could "
                    "not be written: ");
}

// What removed the copies that a killed run or undo left beside the pages.
inline std::string leftoverCopiesRemoved(std::int64_t copies, const std::string& leftBy) {
    // TRANSLATORS: %2 is "run N", "an undo of run N" or "a run without a journal".
    return text::fill(text::trn("Removed %1 copy left beside the pages by %2, which was ended "
                                "before it could finish.",
                                "Removed %1 copies left beside the pages by %2, which was ended "
                                "before it could finish.",
                                copies),
                      {std::to_string(copies), leftBy});
}
inline std::string leftByRun(int number) {
    return text::fill(text::tr("run %1"), {std::to_string(number)});
}
inline std::string leftByUndo(int number) {
    return text::fill(text::tr("an undo of run %1"), {std::to_string(number)});
}
inline const char* leftByRunWithoutJournal() {
    return text::tr("a run without a journal");
}

} // namespace wendrix::messages
