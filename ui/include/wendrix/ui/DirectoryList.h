#pragma once

#include "wendrix/engine/Files.h"
#include "wendrix/ui/RepaintThrottle.h"
#include "wendrix/ui/Volumes.h"

#include <QListWidget>
#include <map>
#include <string>
#include <vector>

namespace wendrix::ui {

// Dir1: the ancestors of the current directory down to it, then its sub-directories
// (not hidden ones), sorted by name. Paths are bytes, as the file system holds them.
class DirectoryList : public QListWidget {
    Q_OBJECT
public:
    explicit DirectoryList(QWidget* parent = nullptr);

    // Absolute, ending in "/" only at the root.
    std::string path() const;
    // Moves the list to path, normalised on its text ("//", ".", ".." and a trailing "/";
    // links are kept as the user went; a relative path is taken from the current directory);
    // emits changed() before returning. A directory that cannot be read lists no
    // sub-directories.
    void setPath(const std::string& path);
    std::size_t listCount() const;
    std::string list(std::size_t index) const; // absolute path of a sub-directory
    void setListIndex(std::size_t index);

    // Moves to the current directory of a volume: the last directory visited on it in
    // this run, else its mount point.
    void goToDrive(const std::string& mountPoint);
    void setVolumes(std::vector<Volume> volumes);
    // Re-reads the current directory's sub-directories, without a change.
    void refresh();

signals:
    void changed(); // Dir1's Change

private:
    void fill();
    void highlightRow(std::size_t row);
    void openItem(QListWidgetItem* item);
    std::string path_;
    std::vector<std::string> subdirectories_; // names, in byte order
    std::size_t ancestorRows_ = 0;            // rows before the first sub-directory
    RepaintThrottle repaintThrottle_;
    std::vector<Volume> volumes_;
    std::map<std::string, std::string> currentOfVolume_;
    PosixFileOps files_;
};

} // namespace wendrix::ui
