// File1: the pages of the current directory that a pass will rewrite.
#include "wendrix/ui/FileList.h"
#include "wendrix/ui/PathText.h"

#include "wendrix/fs/DirectoryListing.h"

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
    selected_.reset();
    if (!directory_.empty())
        names_ = listPages(files_, directory_, {pattern_});
    repaintThrottle_.markRowsStale();
    showRows();
}

void FileList::setBatched(bool batched) {
    repaintThrottle_.setBatched(batched);
    showRows();
}

void FileList::showRows() {
    if (repaintThrottle_.rebuildDue(*this))
        fill();
}

void FileList::fill() {
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(names_.size()));
    for (const std::string& name : names_)
        rows.append(pathText(name));
    setUpdatesEnabled(false);
    clear();
    addItems(rows);
    repaintThrottle_.rowsShown();
    if (selected_) {
        setCurrentRow(static_cast<int>(*selected_));
        scrollToItem(item(static_cast<int>(*selected_)));
    }
    setUpdatesEnabled(true);
}

std::size_t FileList::listCount() const {
    return names_.size();
}

std::string FileList::list(std::size_t index) const {
    return names_.at(index);
}

void FileList::select(std::size_t index) {
    if (index >= names_.size())
        return;
    selected_ = index;
    showRows();
    if (repaintThrottle_.rowsStale())
        return; // fill() highlights it when the rows catch up
    setCurrentRow(static_cast<int>(index));
    scrollToItem(item(static_cast<int>(index)));
    repaintThrottle_.repaint(*this);
}

} // namespace wendrix::ui
