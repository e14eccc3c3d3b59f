#pragma once
// Every text the engine shows the user, in one place; the tests use the same names.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace wendrix::messages {

// The two labels of the question before a replacement, in each language of the program.
struct PromptLabels {
    const char* line;
    const char* replace;
};
inline constexpr PromptLabels englishPromptLabels{"line:", "  replace by  "};
inline constexpr PromptLabels dutchPromptLabels{"tekstregel:", "  vervangen door  "};

// "1 page", "2 pages".
inline std::string counted(std::int64_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// What a run did, as both front ends sum it up.
inline std::string runTotals(std::int64_t replacements, std::int64_t pages,
                             std::int64_t directories) {
    return counted(replacements, "replacement", "replacements") + " in " +
           counted(pages, "page", "pages") + ", " +
           counted(directories, "directory", "directories");
}

// The summary box at the end of a run over many directories, and of any run whose
// errors the user asked not to see one by one: those are listed, the first few whole.
struct RunSummary {
    std::int64_t replacements = 0;
    std::int64_t pagesChanged = 0;
    std::int64_t directories = 0;
    std::int64_t leftAlone = 0; // pages and directories, each with its message
    double seconds = 0;
    std::vector<std::string> unshownErrors;
};
inline constexpr std::size_t unshownErrorsListed = 20;

inline std::string runSummary(const RunSummary& run) {
    char time[32];
    std::snprintf(time, sizeof time, "%.1f", run.seconds);
    std::string text = runTotals(run.replacements, run.pagesChanged, run.directories) + "\r" +
                       counted(run.leftAlone, "page or directory", "pages or directories") +
                       " left alone, each with its reason\r" + "Time taken: " + time + " s";
    if (run.unshownErrors.empty())
        return text;
    text += "\r\rErrors not shown:";
    for (std::size_t i = 0; i < run.unshownErrors.size() && i < unshownErrorsListed; ++i)
        text += "\r" + run.unshownErrors[i];
    if (run.unshownErrors.size() > unshownErrorsListed) {
        text += '\r';
        text += counted(static_cast<std::int64_t>(run.unshownErrors.size() - unshownErrorsListed),
                        "more", "more");
    }
    return text;
}

inline std::string saveQuestion(std::int64_t changes) {
    return "Alle wijzigingen (" + std::to_string(changes) + ") bewaren?";
}

inline std::string passReport(std::int64_t changes) {
    return "Klaar... (aantal wijzigingen: " + std::to_string(changes) + ")";
}

inline constexpr const char* depthPrompt = "hoeveel sub-directories??";
inline constexpr const char* depthDefaultAnswer = "1";
// Shown when the answer to the depth prompt is no whole number in range; nothing is run.
inline constexpr const char* depthAnswerMessage =
    "Please type the number of sub-directory levels as a whole number from -32768 to 32767.";

inline std::string capMessage(std::int64_t cap) {
    return "Sorry, maximaal " + std::to_string(cap) + " (sub)directory's...";
}

// Shown instead of a run when the search text is empty.
inline constexpr const char* emptySearchMessage =
    "There is nothing to search for: type a search text first.";

// The descriptions of refusals that have no system error of their own; each follows
// the page's path in an error message.
inline constexpr const char* pageChangedDuringRun =
    "the page was changed by another program during the run, so it was left as it was";
inline constexpr const char* linkLeadsOutside =
    "the link leads outside the directory where the run started, so it was left alone";
inline constexpr const char* notARegularFile = "not a regular file, so it was left alone";
inline constexpr const char* directoryReplaced =
    "the directory was replaced by another since the run listed it, so it was left alone";

// What says why a page stayed as it was, before the system's description.
inline std::string backupFailed(const std::string& page) {
    return "The page " + page + " was not saved, because its backup could not be made: ";
}
inline std::string journalFailed(const std::string& page) {
    return "The page " + page +
           " was not saved, because its original could not be kept for "
           "undo: ";
}
inline constexpr const char* attributeNotKept = "cannot keep the attribute ";
inline constexpr const char* ownerNotKept = "cannot keep the page's owner and group";
inline constexpr const char* linkNotToARegularFile =
    "the link does not lead to a regular file, so it was left alone";

} // namespace wendrix::messages
