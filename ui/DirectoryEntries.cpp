/*
 * Lists a directory by filtering each name on its leading dot and then its kind, and sorts what is
 * left; failures give an empty or negative answer, not an error.
 */
#include "ui/DirectoryEntries.h"

#include "ui/LexicalPath.h"

#include <algorithm>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace wendrix::ui {

namespace {

bool isKind(mode_t mode, EntryKind kind) {
    return kind == EntryKind::Directory ? S_ISDIR(mode) : S_ISREG(mode);
}

// The type the directory itself reports saves a stat per entry; links and file systems
// that report no type need one.
bool entryIsKind(const std::string& directory, const dirent& entry, EntryKind kind) {
    switch (entry.d_type) {
    case DT_DIR:
        return kind == EntryKind::Directory;
    case DT_REG:
        return kind == EntryKind::RegularFile;
    case DT_LNK:
    case DT_UNKNOWN: {
        struct stat target {};
        // stat follows the link, so a dangling one fails here and is left out.
        return stat(joinPath(directory, entry.d_name).c_str(), &target) == 0 &&
               isKind(target.st_mode, kind);
    }
    default:
        return false;
    }
}

} // namespace

std::vector<std::string> visibleEntries(const std::string& directory, EntryKind kind) {
    std::vector<std::string> names;
    // The deleter runs closedir on every return, but not for the null of a failed opendir.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(directory.c_str()), closedir);
    if (!dir)
        return names;
    // The next readdir may overwrite the entry, so its name is copied at once.
    while (const dirent* entry = readdir(dir.get()))
        if (entry->d_name[0] != '.' && entryIsKind(directory, *entry, kind))
            names.emplace_back(entry->d_name);
    std::sort(names.begin(), names.end());
    return names;
}

bool isDirectory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace wendrix::ui
