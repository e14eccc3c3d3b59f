#pragma once
// The copies of a run without a journal: named before each is made in a list of the run's
// own in the journal's runs directory, which the run holds locked for its life and removes
// at its end, so that the copies of such a run that is killed are found as a journalled
// run's are. Where the journal cannot be used (perhaps why the run has none), or the list
// cannot be written, the run goes on without it.

#include "wendrix/fs/ScopedFiles.h"
#include "wendrix/journal/LedgerFile.h"
#include "wendrix/seam/FileOps.h"
#include "wendrix/seam/RunJournal.h"

#include <memory>
#include <string>
#include <vector>

namespace wendrix {

class CopyList : public CopyLedger {
public:
    CopyList(FileOps& files, std::string runsDirectory);
    ~CopyList() override;
    CopyList(const CopyList&) = delete;
    CopyList& operator=(const CopyList&) = delete;

    // Also removes the copies that killed runs left, as a journalled run does.
    std::vector<std::string> begin(const std::string& startDirectory) override;
    void naming(int dirFd, const std::string& name) override;
    void made(const std::string& name, const FileStatus& file) override;

private:
    void startList();

    FileOps& files_;
    std::string runsDirectory_;
    std::unique_ptr<OpenedDirectory> runs_; // held with a shared lock
    std::unique_ptr<LedgerFile> list_;      // its file locked, removed with it
};

} // namespace wendrix
