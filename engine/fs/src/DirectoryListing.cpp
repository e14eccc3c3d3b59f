/*
 * Turns the raw entries of a directory into name-sorted lists of pages, of other entries named
 * like pages, and of subdirectories. The functions that take entries work on a listing the caller
 * has already read, so one read can serve several of them; those that take a FileOps read the
 * directory first and then go through the same filters. Nothing here descends: each call covers a
 * single directory.
 */
#include "wendrix/fs/DirectoryListing.h"

#include "GlobMatch.h"

#include <algorithm>
#include <set>
#include <sys/stat.h>

namespace wendrix {

namespace {

bool endsWithHtm(const std::string& pattern) {
    // The tail of the pattern stands as the name here and ".htm" as the glob, so "*.HTM" passes
    // because case is folded, while "*.ht?" does not: its "?" is plain text in this position.
    return pattern.size() >= 4 && globMatch(pattern.substr(pattern.size() - 4), ".htm");
}

bool hidden(const std::string& name) {
    return name.starts_with('.');
}

bool isPage(EntryKind kind) {
    return kind == EntryKind::RegularFile || kind == EntryKind::LinkToRegularFile;
}

bool isDirectoryKind(EntryKind kind) {
    return kind == EntryKind::Directory || kind == EntryKind::LinkToDirectory;
}

// A directory that cannot be opened gives an empty list, and so does one whose listing breaks off
// halfway: a partial list is dropped rather than taken for the whole. Callers cannot tell either
// from an empty directory.
std::vector<DirectoryEntry> entriesOf(FileOps& files, const std::string& directory) {
    std::vector<DirectoryEntry> entries;
    std::error_code ec;
    const int fd = files.openDirectory(directory, ec);
    if (fd < 0)
        return entries;
    if (!files.listDirectory(fd, entries, ec))
        entries.clear();
    files.close(fd, ec);
    return entries;
}

} // namespace

bool matchesPagePattern(const std::string& name, const std::string& pattern) {
    if (globMatch(name, pattern))
        return true;
    // A trailing ".*" also takes a name without any extension, so "*.*" takes every name.
    if (pattern.ends_with(".*") && globMatch(name, pattern.substr(0, pattern.size() - 2)))
        return true;
    // Pages saved as ".html" matched "*.htm" through their short names where this tool
    // began; users rely on that.
    return endsWithHtm(pattern) && globMatch(name, pattern + "l");
}

namespace {

// The test for a leading dot comes first, so a hidden name is refused even by a pattern such as
// ".*".
bool namedLikeAPage(const DirectoryEntry& entry, const std::vector<std::string>& patterns) {
    return !hidden(entry.name) &&
           std::any_of(patterns.begin(), patterns.end(), [&](const std::string& pattern) {
               return matchesPagePattern(entry.name, pattern);
           });
}

// Sorting by bytes, "B.htm" before "a.htm", makes the result independent of the order in which the
// file system lists names.
std::vector<DirectoryEntry> sortedByName(std::vector<DirectoryEntry> entries) {
    std::sort(entries.begin(), entries.end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
    return entries;
}

} // namespace

std::vector<DirectoryEntry> pageEntriesOf(std::vector<DirectoryEntry> entries,
                                          const std::vector<std::string>& patterns) {
    std::erase_if(entries, [&](const DirectoryEntry& entry) {
        return !isPage(entry.kind) || !namedLikeAPage(entry, patterns);
    });
    return sortedByName(std::move(entries));
}

// The complement of pageEntriesOf for the same patterns: a directory called "old.htm" or a link of
// that name that leads nowhere lands here.
std::vector<DirectoryEntry> nonPagesNamedLikePages(std::vector<DirectoryEntry> entries,
                                                   const std::vector<std::string>& patterns) {
    std::erase_if(entries, [&](const DirectoryEntry& entry) {
        return isPage(entry.kind) || !namedLikeAPage(entry, patterns);
    });
    return sortedByName(std::move(entries));
}

std::vector<std::string> pagesOf(const std::vector<DirectoryEntry>& entries,
                                 const std::vector<std::string>& patterns) {
    std::vector<std::string> pages;
    for (DirectoryEntry& entry : pageEntriesOf(entries, patterns))
        pages.push_back(std::move(entry.name));
    return pages;
}

std::vector<DirectoryEntry> subdirectoriesOf(const std::vector<DirectoryEntry>& entries) {
    std::vector<DirectoryEntry> directories;
    for (const DirectoryEntry& entry : entries)
        if (isDirectoryKind(entry.kind) && !hidden(entry.name))
            directories.push_back(entry);
    // Sorted before duplicates go, so that the name kept does not hang on listing order. A link
    // carries the identity of its target: with a directory "docs" and a link "alias" to it,
    // "alias" stays and "docs" is dropped, and the pages inside are not visited twice.
    std::sort(directories.begin(), directories.end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
    std::set<FileIdentity> seen;
    std::erase_if(directories,
                  [&](const DirectoryEntry& entry) { return !seen.insert(entry.identity).second; });
    return directories;
}

std::vector<std::string> listPages(FileOps& files, const std::string& directory,
                                   const std::vector<std::string>& patterns) {
    return pagesOf(entriesOf(files, directory), patterns);
}

std::vector<std::string> listSubdirectories(FileOps& files, const std::string& directory) {
    std::vector<std::string> names;
    for (DirectoryEntry& entry : subdirectoriesOf(entriesOf(files, directory)))
        names.push_back(std::move(entry.name));
    return names;
}

bool isDirectory(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link to a directory counts; a path that cannot be examined is
    // reported as no directory.
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace wendrix
