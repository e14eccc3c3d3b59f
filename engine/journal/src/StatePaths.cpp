#include "wendrix/journal/StatePaths.h"

#include "wendrix/fs/Paths.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace wendrix {

namespace {

std::string homeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    // A service started without HOME still has a home of its own.
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/";
}

// A relative value is meant to be ignored: it would move with the current directory.
std::string stateHome() {
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/')
        return state;
    return joinPath(homeDirectory(), ".local/state");
}

} // namespace

std::string runsDirectory() {
    return joinPath(stateHome(), "wendrix/runs");
}

} // namespace wendrix
