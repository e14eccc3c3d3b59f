#pragma once
// The redirect rules a run in address mode writes from its map once its pages are done:
// made and checked before anything else, then written as every file of a run is, a complete
// copy beside the file through its directory opened once, flushed and renamed over it in one
// step with the mode, owner and group of the file it replaces (a new one: 0644). Inside the
// run's start the journal keeps it, so that undo takes it back with the pages; elsewhere the
// journal names it, for the listing of runs to say that undo does not reach it.

#include "wendrix/match/RunSearch.h"
#include "wendrix/seam/RunContext.h"
#include "wendrix/seam/RunRequest.h"

#include <optional>
#include <string>

namespace wendrix {

class StoredRunJournal;

struct PlannedRules {
    std::string file; // as given
    std::string text;
};

// The rules request asks for, made from the map search read; none where it asks for none.
// Throws PatternError with the message where they cannot be written: no map, a format that
// is no server's, or an entry no rule may hold.
std::optional<PlannedRules> planRules(const RunRequest& request, const RunSearch& search);

// Before the journal and any page, also with a dry run: the real path of the directory the
// rules go in (empty where it cannot be had), where they may replace what stands at their
// file's name; nullopt after the run's refusal.
std::optional<std::string> rulesTargetTaken(const PlannedRules& rules, RunContext& run);

// How the run that writes the rules goes.
struct RulesRun {
    std::string start;     // the directory the journal lists the run by
    std::string directory; // the rules' directory as rulesTargetTaken found it
    bool dryRun = false;
    bool journalled = false; // a journal keeps the run (with a dry run: would)
};

// After the pages of a run that was not refused: writes the rules (with a dry run, only tells
// what it would write), told to the sink with the file's bytes before and after, and a note;
// after a stop, only the note that they were not written. A failure is the run's, told as a
// page's is.
void writeRules(const PlannedRules& rules, RunContext& run, StoredRunJournal* journal,
                const RulesRun& how);

} // namespace wendrix
