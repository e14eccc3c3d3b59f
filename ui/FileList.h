#pragma once

#include "engine/WindowServices.h"
#include "ui/RepaintThrottle.h"

#include <QListWidget>
#include <optional>
#include <string>
#include <vector>

namespace wendrix::ui {

// True when name matches the file pattern ("*.htm" takes ".htm" and ".html" in any case).
bool matchesPattern(const std::string& name, const std::string& pattern);

// File1: the regular files of one directory (and links to regular files) whose names
// match the pattern, sorted by name, from index 0.
class FileList : public QListWidget, public FileListView {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);

    std::string pattern() const { return pattern_; }
    void setPattern(const std::string& pattern);
    // Moves the list to a directory and reads its matching files.
    void setFileName(const std::string& directory);
    std::string directory() const { return directory_; }
    void refresh();
    // While a run moves faster than the eye, the rows are rebuilt only when a repaint is
    // due; ending the batch brings them up to date, with the last file highlighted.
    void setBatched(bool batched);

    std::size_t listCount() const override;
    std::string list(std::size_t index) const override;
    void select(std::size_t index) override;

private:
    void showRows();
    void fill();

    std::string pattern_ = "*.*";
    std::string directory_;
    std::vector<std::string> names_;
    std::optional<std::size_t> selected_;
    RepaintThrottle repaintThrottle_;
};

} // namespace wendrix::ui
