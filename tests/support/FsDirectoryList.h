#pragma once

#include "engine/WindowServices.h"
#include "tests/support/FakeWindow.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace wendrix::testing {

// Dir1 over the real file system: the sub-directories of the current directory sorted by
// name, hidden ones left out, as absolute paths (links to directories count as
// directories). Like the window's change handling, moving it refills File1 with the
// directory's "*.htm" and "*.html" files. Records every move and highlight.
class FsDirectoryList : public DirectoryListView {
public:
    explicit FsDirectoryList(VectorFileList& file1) : file1_(file1) {}

    // Moves to the start directory of a test without recording the move.
    void open(const std::string& path) {
        setPath(path);
        pathsSet.clear();
        listIndexes.clear();
    }

    std::string path() const override { return path_; }
    void setPath(const std::string& path) override {
        pathsSet.push_back(path);
        path_ = path;
        reread();
    }
    std::size_t listCount() const override { return subdirectories_.size(); }
    std::string list(std::size_t index) const override { return subdirectories_.at(index); }
    void setListIndex(std::size_t index) override { listIndexes.push_back(index); }

    std::vector<std::string> pathsSet;
    std::vector<std::size_t> listIndexes;

private:
    static bool isPageName(const std::string& name) {
        std::string lower(name);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return lower.ends_with(".htm") || lower.ends_with(".html");
    }

    void reread() {
        subdirectories_.clear();
        file1_.names.clear();
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(path_, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with('.'))
                continue;
            if (entry.is_directory(ec))
                subdirectories_.push_back(entry.path().string());
            else if (entry.is_regular_file(ec) && isPageName(name))
                file1_.names.push_back(name);
        }
        std::sort(subdirectories_.begin(), subdirectories_.end());
        std::sort(file1_.names.begin(), file1_.names.end());
    }

    VectorFileList& file1_;
    std::string path_;
    std::vector<std::string> subdirectories_;
};

} // namespace wendrix::testing
