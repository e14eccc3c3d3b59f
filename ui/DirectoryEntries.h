#pragma once

#include <string>
#include <vector>

namespace wendrix::ui {

enum class EntryKind { Directory, RegularFile };

// The names of the entries of directory that are of kind, links counting as what they
// point to; hidden names (beginning with ".") are left out. Sorted in byte order.
// A directory that cannot be read has no entries.
std::vector<std::string> visibleEntries(const std::string& directory, EntryKind kind);

// True when path names a directory, through links.
bool isDirectory(const std::string& path);

} // namespace wendrix::ui
