#pragma once

#include <string>

namespace wendrix {

// dir and name with one "/" between them, also when dir already ends in one.
inline std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty() || dir.back() == '/')
        return dir + name;
    return dir + "/" + name;
}

// True when path (a real path) is directory or lies below it.
inline bool isWithin(const std::string& path, const std::string& directory) {
    return directory == "/" || path == directory || path.starts_with(directory + "/");
}

// The part of path (a real path within directory) below directory; empty for directory itself.
inline std::string pathBelow(const std::string& path, const std::string& directory) {
    if (path == directory)
        return {};
    return path.substr(directory == "/" ? 1 : directory.size() + 1);
}

} // namespace wendrix
