#pragma once
// The engine's way in for the journal: the runs it holds, the undo of one, and the journal a
// run kept, which a front end holds while its dropping of old runs goes on.

#include "wendrix/journal/JournalFolders.h"
#include "wendrix/journal/LeftoverCopies.h"
#include "wendrix/journal/RunHistory.h"
#include "wendrix/journal/StatePaths.h"
#include "wendrix/journal/StoredRunJournal.h"
#include "wendrix/journal/UndoRun.h"
