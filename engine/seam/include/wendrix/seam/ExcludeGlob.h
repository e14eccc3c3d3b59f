#pragma once
// An exclude's glob as a run reads it, as gitignore reads its globs: one with a "/" before its
// end is a path anchored at the run's start, one that ends in "/" names directories alone,
// and any other is a name matched at every level.

#include <string>
#include <string_view>
#include <vector>

namespace wendrix {

struct ExcludeGlob {
    // The globs between its slashes, without "." and empty ones; a name's glob has one. "**"
    // stands for any number of directories.
    std::vector<std::string> pieces;
    bool anchored = false;
    bool directoriesOnly = false;
};

// No pieces: the glob names the start itself ("", ".", "/", "./").
ExcludeGlob readExcludeGlob(std::string_view glob);

} // namespace wendrix
