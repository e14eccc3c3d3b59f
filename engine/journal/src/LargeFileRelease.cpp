#include "LargeFileRelease.h"

#include "wendrix/journal/RunFolders.h"

#include <sys/stat.h>
#include <vector>

namespace wendrix {

namespace {

// The file's size, when it may lose bytes unseen: a regular file whose one name is in the
// folder, with no other descriptor or mapping open anywhere (a reader of the page it was,
// still at work, keeps it whole).
std::optional<std::uint64_t> sizeSeenByNoOne(FileOps& files, int fd) {
    FileStatus status;
    std::error_code ec;
    if (!files.status(fd, status, ec) || !S_ISREG(status.mode) || status.links != 1 ||
        !files.openNowhereElse(fd, ec))
        return std::nullopt;
    return status.size;
}

void shrinkInSteps(FileOps& files, int fd) {
    std::error_code ec;
    for (;;) {
        const std::optional<std::uint64_t> size = sizeSeenByNoOne(files, fd);
        if (!size || *size <= releaseStep)
            return;
        if (!files.truncate(fd, *size - releaseStep, ec) || !files.syncData(fd, ec))
            return;
    }
}

} // namespace

void shrinkLargeFiles(FileOps& files, const OpenedDirectory& folder) {
    if (runFolderBytes(files, folder.fd()) <= releaseStep)
        return;
    std::vector<DirectoryEntry> entries;
    std::error_code ec;
    files.listDirectory(folder.fd(), entries, ec);
    bool flushed = false;
    for (const DirectoryEntry& entry : entries) {
        FileStatus status;
        if (entry.kind != EntryKind::RegularFile ||
            !files.statusAt(folder.fd(), entry.name, status, ec) || status.size <= releaseStep)
            continue;
        // A crash must not leave a run whose originals lost bytes: the manifest's removal
        // lasts before any of them shrinks.
        if (!flushed && !(flushed = files.syncDirectory(folder.fd(), ec)))
            return;
        const int fd = files.openForWritingAt(folder.fd(), entry.name, ec);
        if (fd < 0)
            continue;
        shrinkInSteps(files, fd);
        files.close(fd, ec);
    }
}

} // namespace wendrix
