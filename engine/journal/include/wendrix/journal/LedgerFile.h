#pragma once
// A file of the journal that records are appended to while a run or an undo goes on: the
// manifest of a run, the log of an undo, the list of copies of a run without a journal.
// Each copy made beside a page is named in it before it is made, with the real path of
// its directory, and described once it is. Records are written, not flushed. Pages are
// worked side by side: one record is written at a time.

#include "wendrix/fs/ScopedFiles.h"
#include "wendrix/journal/SpinningMutex.h"
#include "wendrix/seam/FileOps.h"
#include "wendrix/seam/RunError.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace wendrix {

class LedgerFile {
public:
    // file is created already, its messages naming it by its lasting name.
    LedgerFile(FileOps& files, std::unique_ptr<CreatedFile> file);

    // Throws RunFailure naming the file; after a failure the file may end in half a
    // record, and nothing more is written to it.
    void append(const std::string& record);
    void naming(int dirFd, const std::string& name);
    void made(const std::string& name, const FileStatus& file);

    // The real path of a directory, looked up once per directory; empty when it cannot
    // be had (no /proc).
    std::string realPathOf(int dirFd);

    CreatedFile& file() { return *file_; }
    std::uint64_t bytes() const;
    void throwIfBroken() const;

private:
    FileOps& files_;
    std::unique_ptr<CreatedFile> file_;
    std::uint64_t bytes_ = 0;
    std::optional<RunError> broken_;
    mutable SpinningMutex lock_; // one record written at a time
    // Apart, so that looking a directory up never waits for a record being written.
    std::map<FileIdentity, std::string> directories_;
    SpinningMutex directoriesLock_;
};

} // namespace wendrix
