/*
 * Opens the folders the journal is kept in, makes missing ones when asked, and refuses those that
 * another user owns or could tamper with. openRunsDirectory splits the path into state home,
 * journal folder and runs folder and goes down them in that order, each opened through its
 * parent's descriptor and checked before the next is touched. A null result means that a folder is
 * missing, while refusals and system errors are thrown as RunFailure. openRealDirectory differs:
 * it walks an absolute path name by name and reports through an error code.
 */
#include "wendrix/journal/JournalFolders.h"

#include "wendrix/fs/Paths.h"
#include "wendrix/seam/JournalMessages.h"
#include "wendrix/seam/RunError.h"

#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace wendrix {

namespace {

// Any of these bits on a journal folder makes checkOwnedAndClosed refuse it: 0700 passes, 0750
// does not.
constexpr mode_t groupOrOthers = S_IRWXG | S_IRWXO;

// "/a/b" gives "/a"; "/a" and a path with no slash both give "/", which is where the climb in
// openStateHome ends.
std::string parentOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

// With no slash, npos + 1 wraps to 0 and the whole path is the name.
std::string lastNameOf(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

// Without this "/s/runs/" would have an empty last name and "/s/runs" as its parent. A lone "/"
// stays.
std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

RunFailure refusal(const std::string& path, uid_t owner, const char* problem) {
    return RunFailure({ownMessage, messages::journalFolderRefused(path, userName(owner), problem)});
}

// mkdir leaves out what the umask takes; a folder of the journal is the owner's, whole.
void makeOwnersOnly(FileOps& files, const OpenedDirectory& folder) {
    // Applied through the open descriptor, so it reaches the folder that was opened even if its
    // name leads elsewhere by now.
    FileStatus wanted;
    wanted.mode = S_IFDIR | S_IRWXU;
    wanted.owner = ::geteuid();
    wanted.group = ::getegid();
    std::error_code ec;
    if (!files.applyModeAndOwner(folder.fd(), wanted, ec))
        throw RunFailure(runErrorFrom(ec, folder.path()));
}

// Why name in parent could not be opened as a folder: a link or something else.
RunFailure notAFolder(FileOps& files, const OpenedDirectory& parent, const std::string& name) {
    FileStatus status;
    std::error_code ec;
    // The name is looked at only after the open failed; if it cannot be looked at any more, that
    // error is reported instead.
    if (!files.statusAt(parent.fd(), name, status, ec))
        return RunFailure(runErrorFrom(ec, parent.pathOf(name)));
    return refusal(parent.pathOf(name), status.owner,
                   S_ISLNK(status.mode) ? messages::folderIsALink() : messages::folderIsNoFolder());
}

void checkOwnedAndClosed(const OpenedDirectory& folder, const FileStatus& status) {
    // Stricter than for the state home: a folder owned by root is refused too, unless the user is
    // root.
    if (status.owner != ::geteuid())
        throw refusal(folder.path(), status.owner, messages::folderOfAnotherUser());
    if ((status.mode & groupOrOthers) != 0)
        throw refusal(folder.path(), status.owner, messages::folderOpenToOthers());
}

// The state home holds the journal's own folder, so whoever may rename entries in it may
// take that folder away or put another in its place: it must be the user's own (or root's)
// and not open to others' writing, unless it is sticky, as /tmp is, where no one renames
// another's entries. Group writing is the user's own group's alone.
void checkStateHome(FileOps& files, const OpenedDirectory& home) {
    FileStatus status;
    std::error_code ec;
    if (!files.status(home.fd(), status, ec))
        throw RunFailure(runErrorFrom(ec, home.path()));
    if (status.owner != ::geteuid() && status.owner != 0)
        throw refusal(home.path(), status.owner, messages::folderOfAnotherUser());
    const bool sticky = (status.mode & S_ISVTX) != 0;
    // With mode 0775 the home passes if its group is the user's effective group and is refused for
    // another group. A root-owned 1777 passes because it is sticky.
    const bool othersWrite = (status.mode & S_IWOTH) != 0 ||
                             ((status.mode & S_IWGRP) != 0 && status.group != ::getegid());
    if (othersWrite && !sticky)
        throw refusal(home.path(), status.owner, messages::folderOpenToOthers());
}

// The state home, and the folders above it that are missing, made each from its parent.
std::unique_ptr<OpenedDirectory> openStateHome(FileOps& files, const std::string& path,
                                               Missing missing) {
    std::error_code ec;
    const int fd = files.openDirectory(path, ec);
    if (fd >= 0)
        return std::make_unique<OpenedDirectory>(files, fd, path);
    // Only a missing folder leads to the climb below; a denied or otherwise failing open is
    // reported as it is.
    if (ec != std::errc::no_such_file_or_directory)
        throw RunFailure(runErrorFrom(ec, path));
    if (missing == Missing::Leave || path == "/")
        return nullptr;
    // If only "/h" exists of "/h/x/y", the calls climb to "/h", then make x and y on the way back.
    const std::unique_ptr<OpenedDirectory> parent = openStateHome(files, parentOf(path), missing);
    const std::string name = lastNameOf(path);
    // Another process may make the folder first. It is then opened like one found there, and its
    // mode and owner are left alone.
    const bool made = files.makeDirectoryAt(parent->fd(), name, ec);
    if (!made && ec != std::errc::file_exists)
        throw RunFailure(runErrorFrom(ec, path));
    auto folder = std::make_unique<OpenedDirectory>(files, *parent, name);
    if (made)
        makeOwnersOnly(files, *folder);
    return folder;
}

} // namespace

// Returns null if the folder is missing and was not to be made, or if it vanished again right
// after the making.
std::unique_ptr<OpenedDirectory> openJournalFolder(FileOps& files, const OpenedDirectory& parent,
                                                   const std::string& name, Missing missing) {
    std::error_code ec;
    int fd = files.openDirectoryAt(parent.fd(), name, ec);
    bool made = false;
    if (fd < 0 && ec == std::errc::no_such_file_or_directory && missing == Missing::Make) {
        made = files.makeDirectoryAt(parent.fd(), name, ec);
        if (!made && ec != std::errc::file_exists)
            throw RunFailure(runErrorFrom(ec, parent.pathOf(name)));
        fd = files.openDirectoryAt(parent.fd(), name, ec);
    }
    if (fd < 0) {
        if (ec == std::errc::no_such_file_or_directory)
            return nullptr;
        // A link at the name can show up as either error, so notAFolder looks at the entry itself
        // to name the problem.
        if (ec == std::errc::too_many_symbolic_link_levels || ec == std::errc::not_a_directory)
            throw notAFolder(files, parent, name);
        throw RunFailure(runErrorFrom(ec, parent.pathOf(name)));
    }
    auto folder = std::make_unique<OpenedDirectory>(files, fd, parent.pathOf(name));
    // A folder that was there already is not repaired, only judged by the check below.
    if (made)
        makeOwnersOnly(files, *folder);
    FileStatus status;
    // The status is read from the descriptor that is returned, so the folder checked is the folder
    // used.
    if (!files.status(folder->fd(), status, ec))
        throw RunFailure(runErrorFrom(ec, folder->path()));
    checkOwnedAndClosed(*folder, status);
    return folder;
}

std::unique_ptr<OpenedDirectory> openRunsDirectory(FileOps& files, const std::string& runsPath,
                                                   Missing missing) {
    // "/s/wendrix/runs/" becomes "/s/wendrix/runs", with "/s/wendrix" as the journal folder and
    // "/s" as the state home.
    const std::string runs = withoutTrailingSlashes(runsPath);
    const std::string journal = parentOf(runs);
    const std::unique_ptr<OpenedDirectory> home = openStateHome(files, parentOf(journal), missing);
    if (!home)
        return nullptr;
    // Comes before anything is opened or made inside, since whoever can rename entries in the home
    // could swap the folders below it.
    checkStateHome(files, *home);
    const std::unique_ptr<OpenedDirectory> wendrix =
        openJournalFolder(files, *home, lastNameOf(journal), missing);
    if (!wendrix)
        return nullptr;
    return openJournalFolder(files, *wendrix, lastNameOf(runs), missing);
}

// Each name is opened in the directory opened just before it, so a folder renamed higher up during
// the walk does not redirect it. On failure the result is null and ec says why.
std::unique_ptr<OpenedDirectory> openRealDirectory(FileOps& files, const std::string& realPath,
                                                   std::error_code& ec) {
    if (!realPath.starts_with('/')) {
        ec = std::make_error_code(std::errc::invalid_argument);
        return nullptr;
    }
    const int root = files.openDirectory("/", ec);
    if (root < 0)
        return nullptr;
    auto dir = std::make_unique<OpenedDirectory>(files, root, "/");
    std::string path = "/";
    for (std::size_t from = 1; from < realPath.size();) {
        // For "/a/b" the first round takes "a" and moves from to 3; the second finds no slash,
        // takes "b" up to the end and stops the loop. "/" alone skips the loop and gives the root.
        const std::size_t slash = std::min(realPath.find('/', from), realPath.size());
        const std::string name = realPath.substr(from, slash - from);
        from = slash + 1;
        if (name.empty() || name == "." || name == "..") { // not a path realpath gives
            ec = std::make_error_code(std::errc::invalid_argument);
            return nullptr;
        }
        const int fd = files.openDirectoryAt(dir->fd(), name, ec);
        if (fd < 0)
            return nullptr;
        path = joinPath(path, name);
        dir = std::make_unique<OpenedDirectory>(files, fd, path);
    }
    return dir;
}

// False means one thing only: ExclusiveIfFree was asked for and the lock is taken. Other failures
// throw, so callers using another kind need not look at the result.
bool lockFolder(FileOps& files, const OpenedDirectory& folder, FileLock kind) {
    std::error_code ec;
    if (files.lock(folder.fd(), kind, ec))
        return true;
    if (kind == FileLock::ExclusiveIfFree && ec == std::errc::operation_would_block)
        return false;
    throw RunFailure(runErrorFrom(ec, folder.path()));
}

std::string userName(uid_t uid) {
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    std::string number = "uid " + std::to_string(uid);
    // getpwuid_r also returns 0 when there is no such user and then leaves found null. In that
    // case, or if the entry does not fit the buffer, the number stands alone; otherwise the result
    // reads like "root (uid 0)".
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name)
        return std::string(found->pw_name) + " (" + number + ")";
    return number;
}

} // namespace wendrix
