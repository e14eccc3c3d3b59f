#pragma once
// A file of the journal that records are appended to while a run or an undo goes on: the
// manifest of a run, the log of an undo, the list of copies of a run without a journal.
// Each copy made beside a page is named in it before it is made, with the real path of
// its directory, and described once it is. Records are written, not flushed.

#include "wendrix/fs/ScopedFiles.h"
#include "wendrix/seam/FileOps.h"
#include "wendrix/seam/RunError.h"

#include <cstdint>
#include <map>
#include <memory>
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
    void made(const FileStatus& file);

    // The real path of a directory, looked up once per directory; empty when it cannot
    // be had (no /proc).
    std::string realPathOf(int dirFd);

    CreatedFile& file() { return *file_; }
    std::uint64_t bytes() const { return bytes_; }
    void throwIfBroken() const {
        if (broken_)
            throw RunFailure(*broken_);
    }

private:
    FileOps& files_;
    std::unique_ptr<CreatedFile> file_;
    std::uint64_t bytes_ = 0;
    std::optional<RunError> broken_;
    std::string lastNamed_;
    std::map<FileIdentity, std::string> directories_;
};

} // namespace wendrix
