// File1: the pages of the current directory that a pass will rewrite.
#include "wendrix/ui/FileList.h"
#include "wendrix/ui/PathText.h"

#include "wendrix/engine/Files.h"

#include <QFile>
#include <QStringList>

namespace wendrix::ui {

FileList::FileList(QWidget* parent) : QListWidget(parent) {
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void FileList::setPattern(const std::string& pattern) {
    pattern_ = pattern;
    refresh();
}

void FileList::setFileName(const std::string& directory) {
    directory_ = directory;
    refresh();
}

void FileList::refresh() {
    names_.clear();
    // Pattern and directory may be set in either order: until there is a directory the list stays
    // empty and nothing is read.
    if (!directory_.empty())
        names_ = listPages(files_, directory_, {pattern_});
    fill();
}

// Rows follow names_ one for one, so a row number is also the index that list and select take.
void FileList::fill() {
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(names_.size()));
    for (const std::string& name : names_)
        rows.append(pathText(name));
    setUpdatesEnabled(false);
    clear();
    addItems(rows);
    setUpdatesEnabled(true);
}

std::size_t FileList::listCount() const {
    return names_.size();
}

std::string FileList::list(std::size_t index) const {
    return names_.at(index);
}

void FileList::select(std::size_t index) {
    // An index past the end leaves the selection as it was, where list would throw.
    if (index >= names_.size())
        return;
    setCurrentRow(static_cast<int>(index));
    scrollToItem(item(static_cast<int>(index)));
    // By now the row is selected and scrolled to, so an immediate paint shows it.
    repaintThrottle_.repaint(*this);
}

} // namespace wendrix::ui
