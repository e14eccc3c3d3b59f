#include "wendrix/walk/Action.h"

#include "wendrix/pass/RewriteFiles.h"
#include "wendrix/seam/Messages.h"
#include "wendrix/walk/SubdirectoryRun.h"

#include <csignal>

namespace wendrix {

void RunFrom(MainState& state, RunContext& run, const std::string& directory) {
    // An empty search text would match everywhere; refuse it before any file is opened.
    if (state.searchText.empty()) {
        run.dialogs.messageBox(messages::emptySearchMessage, Buttons::Ok);
        return;
    }
    // A file-size limit must fail the write, which is reported, not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    if (!state.includeSubdirectories) {
        RewriteFiles(state, run, directory);
        return;
    }
    state.lastDirectoryIndex = 0;
    CollectDirectories(state, run, directory);
    RunDirectories(state, run);
}

void RunAction(MainState& state, RunContext& run, const std::string& directory) {
    // An empty search text is refused by RunFrom before any question.
    if (state.includeSubdirectories && !state.searchText.empty() && !AskDepth(state, run.dialogs))
        return;
    RunFrom(state, run, directory);
}

} // namespace wendrix
