#pragma once
// The log of an undo: the copies it makes beside the files it puts back, named before each is
// made, and each page or backup as soon as it is back. Made with the first copy.

#include "wendrix/fs/ScopedFiles.h"
#include "wendrix/journal/LedgerFile.h"
#include "wendrix/seam/RunJournal.h"

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace wendrix {

class UndoLog : public CopyLedger {
public:
    UndoLog(FileOps& files, const OpenedDirectory& folder) : files_(files), folder_(folder) {}

    std::vector<std::string> begin(const std::string&) override { return {}; }
    void naming(int dirFd, const std::string& name) override;
    // The directory the copies are made in next, opened by its real path from the root:
    // the path it was opened by is the one a copy's record names.
    void copiesIn(const std::shared_ptr<OpenedDirectory>& dir) { directory_ = dir; }
    void made(const std::string& name, const FileStatus& file) override { log().made(name, file); }
    void putBack(std::size_t entry);

    // The marks join the folder's, and the log goes; where that fails the log stays, its
    // marks counting all the same. Throws RunFailure.
    void finish();

private:
    LedgerFile& log();

    FileOps& files_;
    const OpenedDirectory& folder_;
    std::unique_ptr<LedgerFile> log_;
    std::set<std::size_t> entries_;
    std::shared_ptr<OpenedDirectory> directory_;
};

} // namespace wendrix
