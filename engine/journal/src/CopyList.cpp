#include "wendrix/journal/CopyList.h"

#include "wendrix/journal/JournalFolders.h"
#include "wendrix/journal/LeftoverCopies.h"
#include "wendrix/journal/RunFolders.h"
#include "wendrix/seam/RunError.h"

namespace wendrix {

CopyList::CopyList(FileOps& files, std::string runsDirectory)
    : files_(files), runsDirectory_(std::move(runsDirectory)) {}

CopyList::~CopyList() {
    list_.reset(); // its file closes and goes
}

std::vector<std::string> CopyList::begin(const std::string&) {
    if (list_) // one list for every directory of a run
        return {};
    std::vector<std::string> notes;
    try {
        runs_ = openRunsDirectory(files_, runsDirectory_, Missing::Make);
        lockFolder(files_, *runs_, FileLock::Shared);
        notes = removeLeftoverCopies(files_, *runs_);
        startList();
    } catch (const RunFailure&) {
        list_.reset();
    }
    return notes;
}

// A list is locked only once made: one that a clean-up removed in between is made again.
void CopyList::startList() {
    constexpr int attempts = 10;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        auto file = std::make_unique<CreatedFile>(files_, *runs_, std::string(copyListPrefix));
        std::error_code ec;
        if (!files_.lock(file->fd(), FileLock::Exclusive, ec))
            throw RunFailure(runErrorFrom(ec, file->path()));
        if (file->status().links > 0) {
            list_ = std::make_unique<LedgerFile>(files_, std::move(file));
            return;
        }
    }
}

// A list that cannot be written is given up: the run has no journal to keep whole.
void CopyList::naming(int dirFd, const std::string& name) {
    if (!list_)
        return;
    try {
        list_->naming(dirFd, name);
    } catch (const RunFailure&) {
    }
}

void CopyList::made(const std::string& name, const FileStatus& file) {
    if (list_)
        list_->made(name, file);
}

} // namespace wendrix
