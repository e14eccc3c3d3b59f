#pragma once
// The directory where a run starts, opened once by the path the user gave. Every other
// directory of the run, and every page a link leads to, is reached from its descriptor by
// rules that cannot leave it, so that no one who may rename or link inside the tree can
// aim the run elsewhere: a relative link is resolved component by component from its own
// directory; an absolute link is followed only where its text begins with the start's real
// path; anything else leads outside and is refused.

#include "wendrix/fs/ScopedFiles.h"
#include "wendrix/seam/FileOps.h"

#include <memory>
#include <string>
#include <utility>

namespace wendrix {

class RunStart {
public:
    // Throws RunFailure when path names no directory that can be opened. Messages name it
    // shownPath where one is given, and path otherwise.
    RunStart(FileOps& files, const std::string& path, const std::string& shownPath = {});

    const std::shared_ptr<OpenedDirectory>& directory() const { return start_; }
    const std::string& realPath() const { return realPath_; }

    // The directory at relative below the start ("" is the start itself); shownPath names
    // it in messages. Throws RunFailure when it cannot be reached, or only by leaving.
    std::shared_ptr<OpenedDirectory> openDirectory(const std::string& relative,
                                                   const std::string& shownPath) const;

    // Where the link name in the directory at relative (opened as dir) leads: the directory
    // that holds what it names, its path the start's real path and the components below it,
    // and the name there of an entry that is no link. Throws RunFailure, naming shownPath,
    // when it leads outside or nowhere.
    std::pair<std::shared_ptr<OpenedDirectory>, std::string>
    followLink(const OpenedDirectory& dir, const std::string& relative, const std::string& name,
               const std::string& shownPath) const;

private:
    FileOps& files_;
    std::shared_ptr<OpenedDirectory> start_;
    std::string realPath_;
};

} // namespace wendrix
