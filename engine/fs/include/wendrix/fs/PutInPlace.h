#pragma once
// The steps that replace a file: giving a complete copy the original's metadata, and
// renaming it over the original in one step once the original is known to be the file
// that was read. The copy always lies beside its target, on the same file system.

#include "wendrix/fs/ScopedFiles.h"
#include "wendrix/seam/FileOps.h"

#include <span>
#include <string>
#include <vector>

namespace wendrix {

// The extended attributes of an open file (its ACLs and security label among them).
std::vector<ExtendedAttribute> attributesOf(FileOps& files, int fd, const std::string& path);

// Gives copy the original's owner and group (where allowed), mode and every extended
// attribute. Throws RunFailure naming what could not be kept.
void applyMetadata(FileOps& files, CreatedFile& copy, const FileStatus& original,
                   const std::vector<ExtendedAttribute>& attributes);

// Renames the complete, flushed copy over name in the copy's directory, after checking
// that name still leads to the file described by expected. Throws RunFailure and leaves
// the target as it was when it does not, or when the rename fails.
void putInPlace(FileOps& files, CreatedFile& copy, const std::string& name, const std::string& path,
                const FileStatus& expected);

// As putInPlace, but the file replaced is checked through a descriptor opened for reading,
// which is returned, so that the file outlives the rename that takes its last name: it is
// freed when the caller closes the descriptor (-1 where it could not be opened, and was
// checked by name instead).
int putInPlaceHolding(FileOps& files, CreatedFile& copy, const std::string& name,
                      const std::string& path, const FileStatus& expected);

// The lock a run and an undo both take on a page's directory while they check and replace its
// pages, so that neither renames over the other's work between the other's check and its
// rename: the one that comes second finds another file at the page's name and leaves it. One
// directory at a time: holding the next lets go of the last, so no two can wait for each other.
class ReplacingLock {
public:
    explicit ReplacingLock(FileOps& files) : files_(files) {}
    ~ReplacingLock() { release(); }
    ReplacingLock(const ReplacingLock&) = delete;
    ReplacingLock& operator=(const ReplacingLock&) = delete;

    // Throws RunFailure when the lock cannot be had.
    void hold(const OpenedDirectory& dir);
    void release();

private:
    FileOps& files_;
    int held_ = -1;
};

struct BackupOptions {
    CopyLedger* ledger = nullptr; // names the backup's temporary file before it is made
    // Given to the backup, with the attributes, before it takes its name; without, it stays
    // the user's, mode 0600.
    const FileStatus* metadata = nullptr;
    const std::vector<ExtendedAttribute>* attributes = nullptr;
};

// Copies every byte of the open file source (from its start, whatever its offset) into
// dir/backupName, mode 0600, replacing an older file of that name in one step.
void makeBackup(FileOps& files, std::span<char> buffer, int source, const std::string& sourcePath,
                const OpenedDirectory& dir, const std::string& backupName,
                const BackupOptions& options = {});

} // namespace wendrix
