#pragma once
// What a walk leaves out of a run: the request's excludes, held against an entry's path below
// the run's start, and the version-control stores.

#include "wendrix/seam/ExcludeGlob.h"
#include "wendrix/seam/FileOps.h"
#include "wendrix/seam/RunRequest.h"

#include <string>
#include <string_view>
#include <vector>

namespace wendrix {

class Exclusions {
public:
    // Globs in exact case: excludes for pages and directories, excludedDirectories for
    // directories alone.
    Exclusions(const std::vector<std::string>& excludes,
               const std::vector<std::string>& excludedDirectories);
    explicit Exclusions(const PlaceRequest& where)
        : Exclusions(where.excludes, where.excludedDirectories) {}

    // Whether the entry at path (below the start, its components joined by "/") is left out
    // by its own name or path; a ".git", ".svn" or ".hg" directory always is.
    bool leavesOut(const std::string& path, bool isDirectory) const;

private:
    std::vector<ExcludeGlob> globs_;
    bool anyAnchored_ = false;
};

// The entries of the directory at below (its path below the start) without those excluded.
std::vector<DirectoryEntry> withoutExcluded(std::vector<DirectoryEntry> entries,
                                            const std::string& below, const Exclusions& exclusions);

// Whether a path below the run's start lies in what the exclusions leave out: a directory on
// the way, or the entry itself. For where a link leads, whose own name says nothing of it.
bool excludedBelowStart(const std::string& relative, bool isDirectory,
                        const Exclusions& exclusions);

} // namespace wendrix
