#pragma once
// Small trees of pages for the runs of wendrix-cli, and what the tests read back from them.

#include "CliRunner.h"
#include "support/TempDir.h"

#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace wendrix::testing {

// Relative path to bytes.
using Tree = std::map<std::string, std::string>;

inline void plant(const std::filesystem::path& root, const Tree& tree) {
    for (const auto& [path, bytes] : tree)
        writeFile(root / path, bytes);
}

// Every regular file below root, hidden ones too.
inline Tree contents(const std::filesystem::path& root) {
    Tree tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            tree[std::filesystem::relative(entry.path(), root).string()] = readFile(entry.path());
    return tree;
}

// Every entry below root and root itself, with its modification time in nanoseconds.
inline std::map<std::string, long long> modificationTimes(const std::filesystem::path& root) {
    std::map<std::string, long long> times;
    auto note = [&](const std::filesystem::path& path) {
        struct stat status {};
        ::lstat(path.c_str(), &status);
        times[path.string()] = status.st_mtim.tv_sec * 1000000000LL + status.st_mtim.tv_nsec;
    };
    note(root);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        note(entry.path());
    return times;
}

// The lines of text, without their LFs.
inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t lf; (lf = text.find('\n', from)) != std::string::npos; from = lf + 1)
        lines.push_back(text.substr(from, lf - from));
    if (from < text.size())
        lines.push_back(text.substr(from));
    return lines;
}

// A test's own directory for the run's copies and backups (TEMP), and the site it works on.
struct CliSite {
    TempDir temp;
    std::filesystem::path site = temp / "site";
    std::filesystem::path backups = temp / "backups";
    std::filesystem::path state = temp / "state"; // the journal is made here when needed

    CliSite() {
        std::filesystem::create_directories(site);
        std::filesystem::create_directories(backups);
    }
    // A session whose copies, backups and journal go to the test's own directory.
    Session session() const {
        Session session;
        session.environment = {{"TEMP", backups.string()},
                               {"TMPDIR", backups.string()},
                               {"XDG_STATE_HOME", state.string()}};
        return session;
    }
};

} // namespace wendrix::testing
