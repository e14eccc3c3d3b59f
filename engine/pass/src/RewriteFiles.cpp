/*
 * Runs one RewritePass over a directory, the run's start or one listed below it, and finds the
 * directory for temporary files.
 */
#include "wendrix/pass/RewriteFiles.h"

#include "RewritePass.h"

#include <cstdlib>

namespace wendrix {

void RewriteFiles(const RunRequest& state, RunContext& run, const std::string& directory) {
    RewritePass(state, run, directory, std::nullopt).run();
}

void RewriteListedDirectory(const RunRequest& state, RunContext& run, const std::string& path,
                            const ListedDirectory& listed) {
    RewritePass(state, run, path, listed).run();
}

std::string temporaryDirectory() {
    // TEMP goes before TMPDIR, and a variable set to an empty text is passed over like an unset
    // one.
    for (const char* variable : {"TEMP", "TMPDIR"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return "/tmp";
}

} // namespace wendrix
