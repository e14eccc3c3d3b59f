/*
 * Appends to a run's open file which copies it is about to make and which it has made, so that a
 * later sweep can find them after a kill. naming() must come before made() for a name, as a made
 * record without its copy record is ignored.
 */
#include "wendrix/journal/LedgerFile.h"

#include "wendrix/journal/JournalManifest.h"

namespace wendrix {

LedgerFile::LedgerFile(FileOps& files, std::unique_ptr<CreatedFile> file)
    : files_(files), file_(std::move(file)) {}

void LedgerFile::append(const std::string& record) {
    const std::lock_guard guard(lock_);
    // The first failed write may have left part of a record, which readers cannot get past, so
    // nothing is appended after it.
    if (broken_)
        throw RunFailure(*broken_);
    try {
        file_->write(record.data(), record.size());
    } catch (const RunFailure& failure) {
        broken_ = failure.error();
        throw;
    }
    bytes_ += record.size();
}

void LedgerFile::naming(int dirFd, const std::string& name) {
    append(copyRecord(realPathOf(dirFd), name));
}

// A copy whose identity is not written can still be told apart by its owner and its single
// name, so a failure here costs the run nothing.
void LedgerFile::made(const std::string& name, const FileStatus& file) {
    try {
        // append keeps the failure even though it is swallowed here, so the next append or
        // throwIfBroken throws it.
        append(madeRecord(name, file));
    } catch (const RunFailure&) {
    }
}

std::string LedgerFile::realPathOf(int dirFd) {
    FileStatus status;
    std::error_code ec;
    if (!files_.status(dirFd, status, ec))
        return files_.realPathAt(dirFd, ".").value_or(std::string());
    {
        const std::lock_guard guard(directoriesLock_);
        const auto found = directories_.find(status.identity);
        if (found != directories_.end())
            return found->second;
    }
    // Resolved without the lock; if two threads get here for one directory, the first entry stays.
    std::string path = files_.realPathAt(dirFd, ".").value_or(std::string());
    const std::lock_guard guard(directoriesLock_);
    directories_.emplace(status.identity, path);
    return path;
}

void LedgerFile::throwIfBroken() const {
    const std::lock_guard guard(lock_);
    if (broken_)
        throw RunFailure(*broken_);
}

std::uint64_t LedgerFile::bytes() const {
    const std::lock_guard guard(lock_);
    return bytes_;
}

} // namespace wendrix
