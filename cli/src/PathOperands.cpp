/*
 * Checks the paths a run is to work on and groups them into targets. A refusal is a message, and
 * an empty string means that the path may be used. readFileList puts each name of a NUL-separated
 * list through the same check as an operand, and gives the whole list or, once the error is told,
 * nothing. runTargetsOf does no checking of its own.
 */
#include "wendrix/cli/PathOperands.h"

#include "wendrix/cli/CliMessages.h"
#include "wendrix/cli/ReadWhole.h"
#include "wendrix/cli/TerminalQuoting.h"
#include "wendrix/cli/UsageErrors.h"
#include "wendrix/seam/RunError.h"
#include "wendrix/text/Text.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <unordered_map>

namespace wendrix::cli {

namespace {

void fileListError(const std::string& file, const std::string& problem) {
    const std::string origin = file == "-" ? standardInputName() : terminalQuoted(file);
    tellUsageError({"--files0-from " + origin + ": " + terminalLines(problem)}, false);
}

// The whole list, or the read error's description.
std::optional<std::string> listBytes(const std::string& file, std::string& error) {
    std::string bytes;
    if (const int number = readWhole(file, bytes); number != 0) {
        error = runErrorFrom(std::error_code(number, std::generic_category())).description;
        return std::nullopt;
    }
    return bytes;
}

// A list written a name a line reads as one long name that does not exist: what the list
// must be says more than that name.
std::string listedNameRefusal(const std::string& name) {
    std::string refusal = operandRefusal(name);
    // symlink_status does not follow links, so a dangling link whose name holds a line end does
    // exist here and keeps the ordinary refusal.
    std::error_code ec;
    if (!refusal.empty() && name.find('\n') != std::string::npos &&
        !std::filesystem::exists(std::filesystem::symlink_status(name, ec)))
        return text::tr("a name holds a line end and does not exist: the names of the list "
                        "must be separated by NUL characters, as find -print0 writes them");
    return refusal;
}

} // namespace

bool workingDirectoryGone() {
    char buffer[4096];
    // ENOENT is how getcwd reports a removed directory; a path too long for the buffer gives
    // ERANGE and does not count as gone.
    return ::getcwd(buffer, sizeof buffer) == nullptr && errno == ENOENT;
}

std::string noWorkingDirectory() {
    return text::tr("the working directory no longer exists: name each PATH by its absolute "
                    "path");
}

std::string operandRefusal(const std::string& path) {
    // Asked first, since in a removed directory a relative name would otherwise just be reported
    // as not existing.
    if (!path.starts_with('/') && workingDirectoryGone())
        return noWorkingDirectory();
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status))
        return text::fill(text::tr("Page or directory does not exist: %1"), {terminalQuoted(path)});
    if (!std::filesystem::is_directory(status) && !std::filesystem::is_regular_file(status))
        return text::fill(text::tr("Neither a page nor a directory: %1"), {terminalQuoted(path)});
    return {};
}

std::optional<std::vector<std::string>> readFileList(const std::string& file) {
    std::string error;
    const std::optional<std::string> bytes = listBytes(file, error);
    if (!bytes) {
        fileListError(file, error);
        return std::nullopt;
    }
    std::vector<std::string> names;
    std::size_t from = 0;
    // "a\0b\0" gives a and b: after the second NUL from is 4, the size, so no empty name follows.
    // "a\0\0b" gives an empty second name, refused below as name 2. An empty list gives no names
    // and is not an error.
    while (from < bytes->size()) {
        std::size_t end = bytes->find('\0', from);
        if (end == std::string::npos)
            end = bytes->size(); // the last name may end without its NUL
        names.push_back(bytes->substr(from, end - from));
        from = end + 1;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) {
            fileListError(file, text::fill(text::tr("name %1 is empty"), {std::to_string(i + 1)}));
            return std::nullopt;
        }
        if (const std::string refusal = listedNameRefusal(names[i]); !refusal.empty()) {
            fileListError(file, refusal);
            return std::nullopt;
        }
    }
    return names;
}

namespace {

// The directory as it is now, for the run to find it again when its turn comes.
std::optional<FileIdentity> identityOf(const std::string& directory) {
    struct stat found {};
    if (::stat(directory.c_str(), &found) != 0)
        return std::nullopt;
    // Device and inode together tell this directory from another one later put at the same path.
    return FileIdentity{found.st_dev, found.st_ino};
}

} // namespace

std::vector<RunTarget> runTargetsOf(const std::vector<std::string>& paths) {
    std::vector<RunTarget> targets;
    // Holds indexes, since a pointer into targets would dangle when the vector grows. For a/x, b
    // and a/y, with b a directory, the targets are a with pages x and y, then b. Directories are
    // compared as text, so a/x and ./a/x land in two targets.
    std::unordered_map<std::string, std::size_t> pagesOf; // a directory's target of pages
    for (const std::string& path : paths) {
        if (std::filesystem::is_directory(path)) {
            targets.push_back({path, {}, identityOf(path), {}});
            continue;
        }
        const std::filesystem::path page(path);
        const std::string directory =
            page.has_parent_path() ? page.parent_path().string() : std::string(1, '.');
        // targets.size() is the index that the target pushed just below will have.
        const auto [found, added] = pagesOf.try_emplace(directory, targets.size());
        if (added)
            targets.push_back({directory, {}, identityOf(directory), {}});
        targets[found->second].pages.push_back(page.filename().string());
    }
    return targets;
}

} // namespace wendrix::cli
