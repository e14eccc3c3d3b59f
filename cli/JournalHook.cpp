/*
 * Gives every run a null journal and ends both journal commands with an error message and status
 * 2.
 */
#include "cli/JournalHook.h"

#include "cli/ExitStatus.h"

namespace wendrix::cli {

namespace {

// Starts with a space because the option's name is joined directly before it.
constexpr const char* noJournal =
    " is not available: this build of Wendrix keeps no journal of its runs yet";

} // namespace

std::unique_ptr<RunJournal> openRunJournal(const RunDescription&) {
    return nullptr;
}

int listRuns(Console& console) {
    console.error(std::string("--list-runs") + noJournal);
    return Trouble;
}

// The run named is ignored, so any value gets the same answer.
int undoRun(Console& console, const std::string&) {
    console.error(std::string("--undo") + noJournal);
    return Trouble;
}

} // namespace wendrix::cli
