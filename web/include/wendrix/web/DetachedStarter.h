#pragma once

#include "wendrix/web/BrowserServices.h"

#include <string>
#include <vector>

namespace wendrix::web {

// Starts arguments[0] (found as findProgram finds it) with these arguments, never
// through a shell, detached (QProcess::startDetached): in a session of its own, its
// standard streams on /dev/null, and not our child, so nothing is left to reap; with the
// user's own LANGUAGE, whatever the program's texts are in. Returns once the
// program is running; throws BrowserError (errorFileNotFound) when it cannot be found or started.
void startDetached(const std::vector<std::string>& arguments);

// Starts a command line as commandArguments splits it. A desktop program opens its own
// normal window; there is no window style to pass here.
class DetachedStarter : public ProgramStarter {
public:
    void start(std::string_view commandLine, std::string_view address) override;
};

} // namespace wendrix::web
