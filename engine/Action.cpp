#include "engine/Action.h"

#include "engine/BackupNames.h"
#include "engine/RewriteFiles.h"
#include "engine/SubdirectoryRun.h"

namespace wendrix {

void RunAction(MainState& state, EngineWindow& window, FileOps& files) {
    // An empty search text would match everywhere; refuse it before any file is opened.
    if (state.searchText.empty()) {
        window.dialogs.messageBox(emptySearchMessage, Buttons::Ok);
        return;
    }
    BackupNames backups;
    if (!state.includeSubdirectories) {
        RewriteFiles(state, window, files, backups);
        return;
    }
    state.lastDirectoryIndex = 0;
    if (CollectDirectories(state, window, files))
        RunDirectories(state, window, files, backups);
}

} // namespace wendrix
