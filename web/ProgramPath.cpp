/*
 * Resolves a program name to a path that can be executed. A name with a slash is checked directly,
 * and other names are tried in each PATH directory in order, the first hit winning.
 */
#include "web/ProgramPath.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace wendrix::web {
namespace {

bool isExecutableFile(const std::string& path) {
    struct stat status {};
    // access alone would accept a directory, whose execute bit means search permission, hence the
    // test for a regular file.
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

std::string_view searchPath() {
    const char* path = std::getenv("PATH");
    // An empty PATH counts as unset.
    return path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
}

} // namespace

std::optional<std::string> findProgram(std::string_view name) {
    if (name.empty())
        return std::nullopt;
    if (name.find('/') != std::string_view::npos) {
        std::string path(name);
        return isExecutableFile(path) ? std::optional(path) : std::nullopt;
    }
    std::string_view directories = searchPath();
    while (!directories.empty()) {
        // Without a colon, substr takes the whole rest and the next step empties directories,
        // which ends the loop.
        const std::size_t colon = directories.find(':');
        const std::string_view directory = directories.substr(0, colon);
        directories = colon == std::string_view::npos ? "" : directories.substr(colon + 1);
        // An empty entry would mean the current directory: never start from there.
        if (directory.empty())
            continue;
        std::string candidate(directory);
        candidate += '/';
        candidate += name;
        if (isExecutableFile(candidate))
            return candidate;
    }
    return std::nullopt;
}

} // namespace wendrix::web
