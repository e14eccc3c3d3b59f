/*
 * Finds the user's browser from the environment and the desktop's settings, as a command line and
 * a short name. The BROWSER variable is asked first; without an entry there, the mimeapps.list
 * files are read in order of precedence for handler ids, and each id is looked up as a desktop
 * entry in the application directories. Nothing is cached, so a changed setting counts at the next
 * call.
 */
#include "wendrix/web/DefaultBrowser.h"

#include "wendrix/web/CommandLine.h"
#include "wendrix/web/DesktopEntryFile.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

namespace wendrix::web {
namespace {

namespace fs = std::filesystem;
using Paths = std::vector<fs::path>;

constexpr std::string_view httpHandlerKey = "x-scheme-handler/http";
constexpr std::string_view desktopSuffix = ".desktop";

// An unset and an empty variable both mean the default.
std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Empty entries are left out: ":a::b" split at ':' gives a and b.
std::vector<std::string> splitList(std::string_view list, char separator) {
    std::vector<std::string> entries;
    while (!list.empty()) {
        const std::size_t end = list.find(separator);
        if (end != 0)
            entries.emplace_back(list.substr(0, end));
        list = end == std::string_view::npos ? "" : list.substr(end + 1);
    }
    return entries;
}

// Holds one path or none, as a list so that the callers can append to it. Without the variable and
// without HOME the user's directory is simply left out.
Paths homeDirectory(const char* variable, std::string_view underHome) {
    if (const std::string_view set = environment(variable); !set.empty())
        return {fs::path(set)};
    if (const std::string_view home = environment("HOME"); !home.empty())
        return {fs::path(home) / underHome};
    return {};
}

Paths directoryList(const char* variable, std::string_view fallback) {
    const std::string_view set = environment(variable);
    Paths paths;
    for (const std::string& entry : splitList(set.empty() ? fallback : set, ':'))
        paths.emplace_back(entry);
    return paths;
}

// The user's directory comes before the system ones; the searches stop at the first match, so this
// order is the precedence.
Paths configDirectories() {
    Paths paths = homeDirectory("XDG_CONFIG_HOME", ".config");
    for (fs::path& path : directoryList("XDG_CONFIG_DIRS", "/etc/xdg"))
        paths.push_back(std::move(path));
    return paths;
}

Paths applicationDirectories() {
    Paths paths = homeDirectory("XDG_DATA_HOME", ".local/share");
    for (fs::path& path : directoryList("XDG_DATA_DIRS", "/usr/local/share:/usr/share"))
        paths.push_back(std::move(path));
    for (fs::path& path : paths)
        path /= "applications";
    return paths;
}

// The mimeapps.list files, most important first.
Paths mimeappsFiles(const Paths& applications) {
    // All configuration directories come before the application directories, so a system-wide
    // choice in the former still beats the user's file in the latter.
    Paths files;
    for (const fs::path& directory : configDirectories())
        files.push_back(directory / "mimeapps.list");
    for (const fs::path& directory : applications)
        files.push_back(directory / "mimeapps.list");
    return files;
}

std::optional<DefaultBrowser> installedEntry(const std::string& id, const Paths& applications) {
    // An id is a file name; one that would leave the applications directory is refused.
    if (id.find('/') != std::string::npos || id == "." || id == "..")
        return std::nullopt;
    for (const fs::path& directory : applications) {
        const auto keys = readDesktopSection(directory / id, "Desktop Entry");
        // No keys means that the file or its section is missing here, so the next directory is
        // tried.
        if (keys.empty())
            continue;
        const auto exec = keys.find("Exec");
        const auto hidden = keys.find("Hidden");
        // The first directory that has the entry decides. A hidden entry, or one without Exec,
        // ends the search, which lets a user's file mask a system entry of the same id.
        if (exec == keys.end() || (hidden != keys.end() && hidden->second == "true"))
            return std::nullopt;
        std::string name = id;
        if (name.ends_with(desktopSuffix))
            name.resize(name.size() - desktopSuffix.size());
        return DefaultBrowser{exec->second, name};
    }
    return std::nullopt;
}

std::optional<DefaultBrowser> xdgDefaultBrowser() {
    const Paths applications = applicationDirectories();
    for (const fs::path& file : mimeappsFiles(applications)) {
        const auto defaults = readDesktopSection(file, "Default Applications");
        const auto handlers = defaults.find(httpHandlerKey);
        if (handlers == defaults.end())
            continue;
        // A handler that is not installed is passed over for the next id, and after the last id
        // the next mimeapps.list file gets its turn.
        for (const std::string& id : splitList(handlers->second, ';'))
            if (auto browser = installedEntry(id, applications))
                return browser;
    }
    return std::nullopt;
}

std::optional<DefaultBrowser> browserVariable() {
    // Only the first entry is used. Whether its program exists is not checked here, so a set
    // BROWSER keeps the desktop's default from being asked.
    const std::vector<std::string> entries = splitList(environment("BROWSER"), ':');
    if (entries.empty())
        return std::nullopt;
    const std::vector<std::string> arguments = splitCommandLine(entries.front());
    const std::string program = arguments.empty() ? "" : arguments.front();
    // Most entries name only the browser; xdg-open gives those the address after their own
    // arguments.
    const std::string commandLine = arguments.empty() || holdsPlaceholder(entries.front())
                                        ? entries.front()
                                        : withPlaceholderAppended(entries.front());
    // The name is the last part of the program's path: "/opt/web/bin/web --new" gives "web".
    return DefaultBrowser{commandLine, fs::path(program).filename().string()};
}

} // namespace

std::optional<DefaultBrowser> findDefaultBrowser() {
    if (auto browser = browserVariable())
        return browser;
    return xdgDefaultBrowser();
}

} // namespace wendrix::web
