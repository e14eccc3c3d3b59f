#pragma once
// What the shells offer after --undo: the journal's runs, read as they are. Unlike
// --list-runs it removes no copies a killed run left, and no upkeep follows it: a Tab
// changes nothing.

#include "wendrix/seam/FileOps.h"

#include <string>

namespace wendrix::cli {

// The runs an undo can still take, one a line: the number, and where shell ("bash", "zsh" or
// "fish") shows one, the start directory as its description. Nothing where the journal cannot
// be read, since a shell has no place to say why; the exit status (2 for another shell).
int printRunCompletions(FileOps& files, const std::string& shell);

} // namespace wendrix::cli
