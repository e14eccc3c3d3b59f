/*
 * Decides which files and directories a run leaves out, by exclude globs and by a fixed set of
 * version-control directory names. The constructor reads the globs once; each question then
 * compares one path below the start with them, by its last name for an unanchored glob and by its
 * whole path for an anchored one. A listing is filtered entry by entry, while a path reached some
 * other way must have its parent directories checked as well.
 */
#include "wendrix/fs/Exclusions.h"

#include "GlobMatch.h"
#include "wendrix/fs/Paths.h"

#include <algorithm>
#include <span>

namespace wendrix {

namespace {

// Version-control stores hold copies of pages that no replacement may reach.
bool versionControlStore(std::string_view name) {
    return name == ".git" || name == ".svn" || name == ".hg";
}

// Empty components vanish: "/a//b/" gives "a" and "b", and an empty path gives none.
std::vector<std::string> componentsOf(const std::string& path) {
    std::vector<std::string> components;
    for (std::size_t from = 0; from <= path.size();) {
        const std::size_t slash = std::min(path.find('/', from), path.size());
        if (slash > from)
            components.push_back(path.substr(from, slash - from));
        from = slash + 1;
    }
    return components;
}

// "**" takes any number of components, at the end one or more, as gitignore's "a/**" takes
// what lies inside a and not a itself.
bool piecesMatch(std::span<const std::string> pieces, std::span<const std::string> components) {
    if (pieces.empty())
        return components.empty();
    if (pieces.front() == "**") {
        for (std::size_t skip = pieces.size() == 1 ? 1 : 0; skip <= components.size(); ++skip)
            if (piecesMatch(pieces.subspan(1), components.subspan(skip)))
                return true;
        return false;
    }
    return !components.empty() && globMatch(components.front(), pieces.front(), false) &&
           piecesMatch(pieces.subspan(1), components.subspan(1));
}

// The view points into path and must not outlive it.
std::string_view nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : std::string_view(path).substr(slash + 1);
}

bool isDirectoryKind(EntryKind kind) {
    return kind == EntryKind::Directory || kind == EntryKind::LinkToDirectory;
}

} // namespace

// Globs from the second list are marked after reading, so they apply to directories alone.
// Dropping globs without pieces also keeps the call to front() in leavesOut valid.
Exclusions::Exclusions(const std::vector<std::string>& excludes,
                       const std::vector<std::string>& excludedDirectories) {
    for (const std::string& glob : excludes)
        globs_.push_back(readExcludeGlob(glob));
    for (const std::string& glob : excludedDirectories) {
        globs_.push_back(readExcludeGlob(glob));
        globs_.back().directoriesOnly = true;
    }
    // A glob that names the start names no entry below it.
    std::erase_if(globs_, [](const ExcludeGlob& glob) { return glob.pieces.empty(); });
    anyAnchored_ = std::any_of(globs_.begin(), globs_.end(),
                               [](const ExcludeGlob& glob) { return glob.anchored; });
}

// Judges this one path and not its parents: with the glob "old" unanchored, "old" is left out but
// "old/a.htm" is not. Callers that have not walked down through the parents need
// excludedBelowStart.
bool Exclusions::leavesOut(const std::string& path, bool isDirectory) const {
    const std::string name(nameOf(path));
    if (isDirectory && versionControlStore(name))
        return true;
    // Splitting the path is worth its cost only when some anchored glob will look at the
    // components.
    const std::vector<std::string> components =
        anyAnchored_ ? componentsOf(path) : std::vector<std::string>();
    return std::any_of(globs_.begin(), globs_.end(), [&](const ExcludeGlob& glob) {
        if (glob.directoriesOnly && !isDirectory)
            return false;
        return glob.anchored ? piecesMatch(glob.pieces, components)
                             : globMatch(name, glob.pieces.front(), false);
    });
}

std::vector<DirectoryEntry> withoutExcluded(std::vector<DirectoryEntry> entries,
                                            const std::string& below,
                                            const Exclusions& exclusions) {
    std::erase_if(entries, [&](const DirectoryEntry& entry) {
        // A link to a directory is judged as a directory, so directory-only globs and the
        // version-control names apply to it too.
        return exclusions.leavesOut(joinPath(below, entry.name), isDirectoryKind(entry.kind));
    });
    return entries;
}

bool excludedBelowStart(const std::string& relative, bool isDirectory,
                        const Exclusions& exclusions) {
    const std::vector<std::string> components = componentsOf(relative);
    std::string path;
    for (std::size_t i = 0; i < components.size(); ++i) {
        path = joinPath(path, components[i]);
        // Every component before the last must be a directory, whatever the caller says of the
        // last. For the file "a/b/c.htm" the questions are "a" and "a/b" as directories, then the
        // whole path as a file; the first match ends the walk. The start itself, an empty path, is
        // not excluded.
        if (exclusions.leavesOut(path, i + 1 < components.size() || isDirectory))
            return true;
    }
    return false;
}

} // namespace wendrix
