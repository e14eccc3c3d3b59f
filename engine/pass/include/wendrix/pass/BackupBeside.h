#pragma once
// A page's backup beside it, as sed -i.bak keeps one: a complete copy of the page as it was
// read, with its mode, owner, group, attributes and time, made under a hidden random name and
// renamed to the page's name and the run's suffix just before the page is replaced. The name
// may hold only what a backup leaves there, nothing or a regular file of the page's owner,
// which the rename replaces; anything else stays, and the page with it.

#include "wendrix/fs/ScopedFiles.h"
#include "wendrix/seam/RunContext.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace wendrix {

struct BackupBeside {
    std::unique_ptr<CreatedFile> file; // complete and closed
    std::string name;
    std::optional<FileStatus> earlier; // what the name held, which the rename replaces
    std::optional<std::size_t> journalEntry;
    FileStatus written;
};

// The page a backup is made of, open, and what its copy was given.
struct BackupSource {
    const OpenedDirectory& dir;
    const OpenedFile& page;
    const FileStatus& original;
    const std::vector<ExtendedAttribute>& attributes;
};

// The backup, complete, its name checked, and with the run's journal recorded in it after the
// page's record pageEntry. Throws RunFailure, and nothing of it is left.
BackupBeside makeBackupBeside(RunContext& run, std::span<char> buffer, const BackupSource& source,
                              const std::string& suffix, std::optional<std::size_t> pageEntry);

// Renames the backup to its name, where that still holds what it held. Throws RunFailure.
void putBackupInPlace(FileOps& files, BackupBeside& backup);

} // namespace wendrix
