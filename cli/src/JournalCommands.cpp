/*
 * Lists the journal's runs and undoes one of them for the command line, as text or as JSON. The
 * engine does the work under the same function names, hence the qualified calls; the functions
 * here word its results, choose the stream for each line and derive the exit status. A listed run
 * becomes one line through describe, which calls textsOf for what was searched. For an undo,
 * statusOf gives both the status inside the JSON object and the one returned, so the two agree.
 */
#include "wendrix/cli/JournalCommands.h"

#include "wendrix/cli/CliMessages.h"
#include "wendrix/cli/ExitStatus.h"
#include "wendrix/cli/JsonReport.h"
#include "wendrix/cli/LocalTime.h"
#include "wendrix/cli/RunListJson.h"
#include "wendrix/cli/TerminalDialogs.h"
#include "wendrix/cli/TerminalQuoting.h"
#include "wendrix/cli/UsageErrors.h"
#include "wendrix/engine/Journal.h"
#include "wendrix/seam/JournalMessages.h"

#include <utility>

namespace wendrix::cli {

namespace {

// A text as typed, in double quotes unless it must be quoted for the terminal.
std::string typedText(const std::string& text) {
    // Text that terminalQuoted leaves unchanged gets plain double quotes, so that its ends show;
    // other text already comes back in quotes of its own.
    const std::string quoted = terminalQuoted(text);
    return quoted == text ? "\"" + text + "\"" : quoted;
}

// What the run looked for: its texts or where its pairs came from, and how they matched.
std::string textsOf(const RunDescription& run) {
    const MatchMode& mode = run.mode;
    std::string texts =
        mode.pairsOrigin.empty()
            ? typedText(run.searchText).append(" -> ").append(typedText(run.replaceText))
            : pairsFrom(mode.pairs, terminalQuoted(mode.pairsOrigin));
    std::string how;
    // A flag is listed when its value equals listedWhenSet, so one whose listedWhenSet is false is
    // named when it is off. With two such flags the line ends in " (first, second)"; with none
    // there are no brackets.
    for (const MatchFlagName& named : matchFlags)
        // Addresses compare hosts in either case and paths exactly, whatever the flag says.
        if (mode.*named.flag == named.listedWhenSet &&
            !(mode.address && named.flag == &MatchFlags::caseSensitive))
            how.append(how.empty() ? "" : ", ").append(text::tr(named.listedAs));
    return how.empty() ? texts : texts.append(" (").append(how).append(")");
}

std::string describe(const RunRecord& run) {
    std::string line = std::to_string(run.number) + "  " + localTime(run.startedAt) + "  " +
                       terminalQuoted(run.description.startDirectory) + "  " +
                       textsOf(run.description) + "  " + messages::pagesCounted(run.pages) + ", " +
                       messages::replacementsCounted(run.replacements);
    if (!run.description.backupSuffix.empty())
        line.append(", ").append(backupsBeside(terminalQuoted(run.description.backupSuffix)));
    for (const std::string& file : run.files)
        line.append(", ").append(alsoWrote(terminalQuoted(file)));
    for (const std::string& file : run.filesOutside)
        line.append(", ").append(alsoWroteOutside(terminalQuoted(file)));
    if (!run.finished)
        line.append(", ").append(endedMidWay());
    // A run wholly undone is not also called partly undone, even if it counts undone pages.
    if (run.undone)
        line.append(", ").append(undone());
    else if (run.pagesUndone > 0)
        line.append(", ").append(partlyUndone(run.pagesUndone));
    return line;
}

// An undo that had nothing to do ends like a search without a match; the four statuses that break
// out of the switch are trouble, Incomplete among them although some pages may have been put back.
int statusOf(UndoStatus status) {
    switch (status) {
    case UndoStatus::Undone:
        return Replaced;
    case UndoStatus::NothingToUndo:
    case UndoStatus::AlreadyUndone:
    case UndoStatus::NothingPutBack:
        return NothingMatched;
    case UndoStatus::NoSuchRun:
    case UndoStatus::Incomplete:
    case UndoStatus::InUse:
    case UndoStatus::JournalUnusable:
        break;
    }
    return Trouble;
}

} // namespace

int listRuns(Console& console, FileOps& files, bool json) {
    std::vector<RunRecord> runs;
    try {
        // Leftover copies are removed before the runs are read; what that has to tell goes to
        // standard error and does not stop the listing.
        for (const std::string& note : removeLeftoverCopies(files, runsDirectory()))
            console.error(note);
        runs = wendrix::listRuns(files, runsDirectory());
    } catch (const RunFailure& failure) {
        console.error(terminalText(failure.error().message()));
        // The failure is told twice with JSON: as text on standard error, and as an object for
        // whoever reads standard output.
        if (json)
            console.result(endingErrorObject(terminalText(failure.error().message()), Trouble));
        return Trouble;
    }
    // With JSON an empty journal prints no line at all; either way the status is that of success.
    if (runs.empty() && !json)
        console.result(messages::nothingToUndo());
    for (const RunRecord& run : runs)
        console.result(json ? runObject(run) : describe(run));
    return Replaced;
}

// What was undone goes to standard output, as a line or as JSON; pages left alone and
// failures are errors.
int undoRun(Console& console, FileOps& files, std::optional<int> number, bool quiet, bool json) {
    // The run no number named is told before its pages change; JSON keeps standard output.
    const auto naming = [&](const RunRecord& run) {
        const std::string line =
            messages::undoingRun(run.number, run.pages, run.description.startDirectory);
        if (json)
            console.error(terminalText(line));
        else
            console.result(line);
    };
    // The run is announced only when the user neither named it nor asked for quiet; otherwise an
    // empty UndoStarting is passed. The lambda captures by reference, which holds because it is
    // needed only during this call.
    const UndoResult result =
        wendrix::undoRun(files, runsDirectory(), number, number || quiet ? UndoStarting() : naming);
    // The object is printed before any note or message, and it is printed for failures too.
    if (json)
        reportUndoAsJson(console, result, statusOf(result.status));
    for (const std::string& note : result.notes)
        console.error(note);
    const std::vector<std::string> shown = undoMessages(result);
    // Only for these two statuses is the first message the account of what was undone. For the
    // others the first message is an error like the rest.
    const bool undid =
        result.status == UndoStatus::Undone || result.status == UndoStatus::Incomplete;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (i == 0 && undid) {
            // Quiet and JSON drop this message instead of sending it to standard error.
            if (!quiet && !json)
                console.result(shown[i]);
        } else {
            console.error(terminalText(shown[i]));
        }
    }
    return statusOf(result.status);
}

} // namespace wendrix::cli
