#pragma once

#include <string>
#include <vector>

namespace wendrix::ui {

// Paths worked out on their text alone: links are not followed, so the user sees the path
// they went along rather than where it leads.

// The absolute form of path ("//", "." and ".." collapsed, no trailing "/" but at the root);
// a relative path is taken from base.
std::string normalisedPath(const std::string& path, const std::string& base = "/");

// "/" and every directory on the way down to an absolute, normalised path, ending with it.
std::vector<std::string> ancestorsOf(const std::string& path);

// The last component of a normalised path; "/" for the root.
std::string lastComponent(const std::string& path);

} // namespace wendrix::ui
