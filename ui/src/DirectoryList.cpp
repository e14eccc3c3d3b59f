// Dir1: where the user is in the directory tree, and where they can go from there.
#include "wendrix/ui/DirectoryList.h"
#include "wendrix/ui/PathText.h"

#include "wendrix/engine/Files.h"
#include "wendrix/ui/DirectoryRowDelegate.h"
#include "wendrix/ui/LexicalPath.h"

#include <QFile>
#include <QStringList>
#include <QStyle>
#include <filesystem>

namespace wendrix::ui {

namespace {

std::string workingDirectory() {
    std::error_code ec;
    // The error_code overload does not throw: where the working directory cannot be read, as when
    // it was removed, the list starts at the root.
    const std::filesystem::path current = std::filesystem::current_path(ec);
    return ec ? std::string("/") : current.native();
}

} // namespace

DirectoryList::DirectoryList(QWidget* parent) : QListWidget(parent) {
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int small = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    setIconSize(QSize(small, small)); // the list is short: small folders leave room for rows
    setItemDelegate(new DirectoryRowDelegate(ancestorRows_, this));
    connect(this, &QListWidget::itemActivated, this, &DirectoryList::openItem);
    // Set directly rather than through setPath: no volumes are known yet to file the path under,
    // and nobody can be connected to changed yet.
    path_ = normalisedPath(workingDirectory());
    refresh();
}

std::string DirectoryList::path() const {
    return path_;
}

void DirectoryList::setPath(const std::string& path) {
    path_ = normalisedPath(path, path_);
    // Filed under its volume's mount point, where goToDrive finds it again. The signal goes out
    // last, when path and rows agree.
    currentOfVolume_[volumeOf(path_, volumes_)] = path_;
    refresh();
    emit changed();
}

std::size_t DirectoryList::listCount() const {
    return subdirectories_.size();
}

// index counts sub-directories only, not the ancestor rows above them; one past the end throws
// from at().
std::string DirectoryList::list(std::size_t index) const {
    return joinPath(path_, subdirectories_.at(index));
}

void DirectoryList::setListIndex(std::size_t index) {
    if (index >= subdirectories_.size())
        return;
    highlightRow(ancestorRows_ + index);
}

void DirectoryList::goToDrive(const std::string& mountPoint) {
    const auto last = currentOfVolume_.find(mountPoint);
    // A directory removed since the last visit no longer counts as the volume's current one.
    if (last != currentOfVolume_.end() && isDirectory(last->second))
        setPath(last->second);
    else
        setPath(mountPoint);
}

void DirectoryList::setVolumes(std::vector<Volume> volumes) {
    volumes_ = std::move(volumes);
}

void DirectoryList::refresh() {
    subdirectories_ = listSubdirectories(files_, path_);
    fill();
}

void DirectoryList::fill() {
    const std::vector<std::string> ancestors = ancestorsOf(path_);
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(ancestors.size()) +
                 static_cast<qsizetype>(subdirectories_.size()));
    for (const std::string& ancestor : ancestors)
        rows.append(pathText(lastComponent(ancestor)));
    for (const std::string& name : subdirectories_)
        rows.append(pathText(name));

    // Painting is held off so that the list does not show empty between clear and addItems.
    setUpdatesEnabled(false);
    clear();
    // openItem and setListIndex tell the two kinds of row apart by this count, so it must match
    // the rows added next.
    ancestorRows_ = ancestors.size();
    addItems(rows);
    setUpdatesEnabled(true);
    // With three ancestors, rows 0 to 2 are theirs: row 2 is the current directory and the first
    // sub-directory is row 3.
    highlightRow(ancestorRows_ - 1); // the current directory
}

void DirectoryList::highlightRow(std::size_t row) {
    setCurrentRow(static_cast<int>(row));
    repaintThrottle_.repaint(*this);
}

void DirectoryList::openItem(QListWidgetItem* item) {
    if (!item)
        return;
    // The row is taken before setPath, which refills the list: clear() deletes item.
    const auto clicked = static_cast<std::size_t>(row(item));
    if (clicked < ancestorRows_)
        setPath(ancestorsOf(path_).at(clicked));
    else
        setPath(list(clicked - ancestorRows_));
}

} // namespace wendrix::ui
