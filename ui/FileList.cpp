// File1: the pages of the current directory that a pass will rewrite.
#include "ui/FileList.h"
#include "ui/PathText.h"

#include "ui/DirectoryEntries.h"

#include <QFile>
#include <QStringList>

namespace wendrix::ui {

namespace {

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// '*' takes any run of bytes, '?' one byte; letters match in either ASCII case.
bool wildcardMatch(const std::string& name, const std::string& pattern) {
    std::size_t n = 0, p = 0;
    std::size_t starAt = std::string::npos, nameAtStar = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            nameAtStar = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || upper(pattern[p]) == upper(name[n]))) {
            ++p;
            ++n;
        } else if (starAt != std::string::npos) {
            p = starAt + 1;
            n = ++nameAtStar;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool endsWithIgnoringCase(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           wildcardMatch(text.substr(text.size() - tail.size()), tail);
}

} // namespace

bool matchesPattern(const std::string& name, const std::string& pattern) {
    if (wildcardMatch(name, pattern))
        return true;
    // A trailing ".*" also takes a name without any extension, so "*.*" takes every name.
    if (pattern.ends_with(".*") && wildcardMatch(name, pattern.substr(0, pattern.size() - 2)))
        return true;
    // Pages saved as ".html" matched "*.htm" through their short names where this tool
    // began; users rely on that.
    return endsWithIgnoringCase(pattern, ".htm") && wildcardMatch(name, pattern + "l");
}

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
        for (std::string& name : visibleEntries(directory_, EntryKind::RegularFile))
            if (matchesPattern(name, pattern_))
                names_.push_back(std::move(name));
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
