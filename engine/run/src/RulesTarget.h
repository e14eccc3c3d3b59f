#pragma once
// Where a run's redirect rules go: the file's directory, opened once by the path given, and
// what stands at the file's name, looked at without following a link. The rules replace a
// file of the user's own, or a link or nothing there; never another user's file.

#include "wendrix/fs/ScopedFiles.h"
#include "wendrix/seam/FileOps.h"

#include <memory>
#include <optional>
#include <string>

namespace wendrix {

struct RulesTarget {
    std::unique_ptr<OpenedDirectory> dir;
    std::string realDirectory; // the directory's real path; empty where it cannot be had
    std::string name;
    std::optional<FileStatus> replaced; // the user's file there; none: nothing, or a link
};

// Throws RunFailure: the directory cannot be opened or looked in, or (the description the
// reason alone) the name is no file's, or another user's file or something other than a file
// or a link stands at the name. With realDirectory (what an earlier look found), the
// directory is opened by it from the root without following a link: one that another user
// swapped for a link since, while the pages were rewritten, is not written in.
RulesTarget openRulesTarget(FileOps& files, const std::string& file,
                            const std::string& realDirectory = {});

} // namespace wendrix
