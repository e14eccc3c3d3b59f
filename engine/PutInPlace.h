#pragma once
// The two steps that replace files: the backup copy and the rewritten source. Each
// replaces its target by rename, in one step, and never writes through an existing file.

#include "engine/FileOps.h"
#include "engine/ScopedFiles.h"

#include <span>
#include <string>

namespace wendrix {

// Copies source's bytes to dir/backupName, replacing an older file of that name.
void makeBackup(FileOps& files, std::span<char> buffer, const std::string& source,
                const FileStatus& status, const std::string& dir, const std::string& backupName);

// Renames the complete, closed copy over source, or, when the copy lies on another file
// system, copies it beside source (in sourceDir) first. On success the copy is gone or
// moved; on failure source is untouched and the copy is still there. Throws RunFailure.
void putInPlace(FileOps& files, std::span<char> buffer, CreatedFile& copy, const FileStatus& status,
                const std::string& source, const std::string& sourceDir, const std::string& name);

} // namespace wendrix
