#pragma once
// The rules' file put in place: a complete copy beside it, given the metadata of the file it
// replaces (or a new file's: the user's, 0644), flushed, kept in the journal where asked, and
// renamed over the name in one step once what stood there is known to be what was looked at.

#include "RulesTarget.h"

#include "wendrix/seam/RunContext.h"

#include <string>

namespace wendrix {

class StoredRunJournal;

struct RulesPlacing {
    const std::string& file; // as given, for messages
    const std::string& text;
    StoredRunJournal* journal;  // null: none keeps what was there
    const std::string* within;  // the run's start the file lies in; null: outside it
    const std::string& outside; // the file's real path, named in the journal when outside
};

// Throws RunFailure; the name is then as it was.
void putRules(RunContext& run, const RulesTarget& target, const RulesPlacing& placing);

} // namespace wendrix
