#pragma once
// The steps undo takes for each file it puts back, a page or a backup beside one: reaching
// the file's directory where its record places it, telling whether the file is still as the
// run left it, and the complete copy of what the run kept that is to take its place.

#include "wendrix/fs/ScopedFiles.h"
#include "wendrix/seam/FileOps.h"
#include "wendrix/seam/RunJournal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace wendrix {

bool isPlainName(const std::string& name);
std::string parentOf(const std::string& path);
std::string nameOf(const std::string& path);

// The directory of path, reached from the root without a link and inside within; empty when
// it is gone, and the file with it. Throws RunFailure where the record places the file
// anywhere else.
std::unique_ptr<OpenedDirectory> openRecordedDirectory(FileOps& files, const std::string& path,
                                                       const std::string& within);

// The file name in dir, open for reading; nothing where it is gone or a link took its name.
// Whatever else took it is opened without waiting and told apart by its status.
std::unique_ptr<OpenedFile> openCurrent(FileOps& files, const OpenedDirectory& dir,
                                        const std::string& name);

enum class FileNow { AsTheRunLeftIt, AsBeforeTheRun, Changed };

// What the name held before the run: the size of its file, none where it held nothing, and
// the hash of its bytes, asked for only where the sizes agree.
struct BeforeTheRun {
    std::optional<std::uint64_t> size;
    std::function<std::string()> hash;
};

FileNow compareFile(FileOps& files, std::span<char> buffer, const OpenedFile& current,
                    const FileStatus& now, const WrittenPage& written, const BeforeTheRun& before);

// A file as the run kept it in its folder, open.
struct KeptOriginal {
    std::unique_ptr<OpenedFile> file;
    FileStatus status;
};

// The file stored as storedName, of which original is the record. A kept link is the
// original's own file: one that was written to since (through another name or a descriptor
// left open) is no longer it. Throws RunFailure naming shownPath.
KeptOriginal openKept(FileOps& files, const OpenedDirectory& folder, const std::string& storedName,
                      const FileStatus& original, const std::string& shownPath);

std::string hashOfKept(FileOps& files, std::span<char> buffer, const KeptOriginal& kept);

// What a kept file is put back with: its record's status and attributes.
struct KeptRecord {
    const FileStatus& status;
    const std::vector<ExtendedAttribute>& attributes;
};

// A complete copy of kept beside name in dir, given what of the record the kept inode bears
// out, closed. Throws RunFailure; a copy that cannot be given the owner and group fails here,
// set-id bits and all.
std::unique_ptr<CreatedFile> copyOfKept(FileOps& files, std::span<char> buffer,
                                        const OpenedDirectory& dir, const std::string& path,
                                        const KeptOriginal& kept, const KeptRecord& record,
                                        CopyLedger* ledger);

} // namespace wendrix
