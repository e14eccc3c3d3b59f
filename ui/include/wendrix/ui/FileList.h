#pragma once

#include "wendrix/engine/Files.h"
#include "wendrix/ui/RepaintThrottle.h"

#include <QListWidget>
#include <string>
#include <vector>

namespace wendrix::ui {

// File1: the pages of one directory as the engine lists them for the pattern, from index 0.
class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);

    std::string pattern() const { return pattern_; }
    void setPattern(const std::string& pattern);
    // Moves the list to a directory and reads its matching files.
    void setFileName(const std::string& directory);
    std::string directory() const { return directory_; }
    void refresh();

    std::size_t listCount() const;
    std::string list(std::size_t index) const;
    void select(std::size_t index);

private:
    void fill();

    std::string pattern_ = "*.*";
    std::string directory_;
    std::vector<std::string> names_;
    PosixFileOps files_;
    RepaintThrottle repaintThrottle_;
};

} // namespace wendrix::ui
