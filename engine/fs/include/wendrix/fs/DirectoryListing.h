#pragma once
// The one definition of what a run takes from a directory: its pages and its
// sub-directories. The pass, the sub-directory walk and the window's lists all use it.

#include "wendrix/seam/FileOps.h"

#include <string>
#include <vector>

namespace wendrix {

// True when name matches pattern ('*', '?' and brackets; ASCII letters in either case).
// "*.htm" also takes ".html", and a trailing ".*" also takes a name without extension.
bool matchesPagePattern(const std::string& name, const std::string& pattern);

// The entries that are pages: regular files, or links to them, whose names match one of
// the patterns; hidden names left out; sorted in byte order.
std::vector<std::string> pagesOf(const std::vector<DirectoryEntry>& entries,
                                 const std::vector<std::string>& patterns);
// The same entries whole, for a pass that needs their kinds.
std::vector<DirectoryEntry> pageEntriesOf(std::vector<DirectoryEntry> entries,
                                          const std::vector<std::string>& patterns);
// The entries named like pages that are none (directories, devices, FIFOs, sockets, links
// to any of these or to nothing), which a pass leaves alone with a word; sorted by name.
std::vector<DirectoryEntry> nonPagesNamedLikePages(std::vector<DirectoryEntry> entries,
                                                   const std::vector<std::string>& patterns);

// The entries that are directories, or links to them; hidden names left out; sorted in
// byte order; a directory reached by two names is taken once, under its first name.
std::vector<DirectoryEntry> subdirectoriesOf(const std::vector<DirectoryEntry>& entries);

// The same read from a directory by its path; a directory that cannot be read has none.
std::vector<std::string> listPages(FileOps& files, const std::string& directory,
                                   const std::vector<std::string>& patterns);
std::vector<std::string> listSubdirectories(FileOps& files, const std::string& directory);

// True when path names a directory, through links.
bool isDirectory(const std::string& path);

} // namespace wendrix
