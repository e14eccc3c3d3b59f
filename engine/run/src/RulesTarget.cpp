/*
 * Opens the rules' directory, then looks up the file's name through that descriptor, so that later
 * steps work in the same directory even if its path is changed meanwhile. The name is checked
 * before anything is opened. A returned target with an empty replaced means that nothing or a link
 * stands there; a regular file of the effective user comes back with its status, which putRules
 * compares again before it replaces the file.
 */
#include "RulesTarget.h"

#include "wendrix/journal/JournalFolders.h"
#include "wendrix/seam/MapMessages.h"
#include "wendrix/seam/RunError.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace wendrix {

namespace {

[[noreturn]] void refuse(const std::string& reason) {
    throw RunFailure({ownMessage, reason});
}

std::unique_ptr<OpenedDirectory> directoryOf(FileOps& files, const std::string& file,
                                             const std::string& realDirectory) {
    if (realDirectory.empty()) {
        // The path rules.conf has no parent and gives the directory ".", while conf/rules.conf
        // gives conf.
        const std::filesystem::path named(file);
        return std::make_unique<OpenedDirectory>(
            files, named.has_parent_path() ? named.parent_path().string() : std::string("."));
    }
    std::error_code ec;
    std::unique_ptr<OpenedDirectory> dir = openRealDirectory(files, realDirectory, ec);
    if (!dir)
        throw RunFailure(runErrorFrom(ec, realDirectory));
    return dir;
}

} // namespace

RulesTarget openRulesTarget(FileOps& files, const std::string& file,
                            const std::string& realDirectory) {
    RulesTarget target;
    // A path such as conf/ has an empty file name and is refused below.
    target.name = std::filesystem::path(file).filename().string();
    if (target.name.empty() || target.name == "." || target.name == "..")
        refuse(messages::rulesTargetNoFile());
    target.dir = directoryOf(files, file, realDirectory);
    target.realDirectory = files.realPathAt(target.dir->fd(), ".").value_or(std::string());
    FileStatus status;
    std::error_code ec;
    if (!files.statusAt(target.dir->fd(), target.name, status, ec)) {
        if (ec != std::errc::no_such_file_or_directory)
            throw RunFailure(runErrorFrom(ec, target.dir->pathOf(target.name)));
        return target;
    }
    if (S_ISLNK(status.mode))
        return target; // replaced by the rules, never followed
    if (!S_ISREG(status.mode))
        refuse(messages::rulesTargetNoFile());
    // Another user's file would change hands, or be written by whoever runs as root.
    if (status.owner != ::geteuid())
        refuse(messages::rulesTargetNotYours());
    target.replaced = status;
    return target;
}

} // namespace wendrix
