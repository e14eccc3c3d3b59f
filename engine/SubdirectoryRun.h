#pragma once

#include "engine/BackupNames.h"
#include "engine/FileOps.h"
#include "engine/MainState.h"
#include "engine/WindowServices.h"

namespace wendrix {

// The largest index a level below the first may grow the directory list to.
inline constexpr std::int64_t directoryCap = 32000;

inline constexpr const char* depthPrompt = "hoeveel sub-directories??";
inline constexpr const char* depthDefaultAnswer = "1";
// Shown when the answer to the depth prompt is no whole number in range; nothing is run.
inline constexpr const char* depthAnswerMessage =
    "Please type the number of sub-directory levels as a whole number from -32768 to 32767.";

// Asks for the number of levels and lists Dir1's directory and its sub-directories level
// by level, walking the tree through Dir1 alone. Returns false when the user cancelled or
// typed no whole number: the action then ends without rewriting anything.
bool CollectDirectories(MainState& state, EngineWindow& window, FileOps& files);

// Points Dir1 at each listed directory up to lastDirectoryIndex and runs a pass there.
void RunDirectories(MainState& state, EngineWindow& window, FileOps& files, BackupNames& backups);

} // namespace wendrix
