// Drive1: the mounted volumes a user can choose between.
#include "wendrix/ui/DriveList.h"
#include "wendrix/ui/PathText.h"

#include <QFile>
#include <algorithm>

namespace wendrix::ui {

namespace {

int indexOf(const std::vector<Volume>& volumes, const std::string& mountPoint) {
    const auto found = std::find_if(volumes.begin(), volumes.end(), [&](const Volume& volume) {
        return volume.mountPoint == mountPoint;
    });
    return found == volumes.end() ? -1 : static_cast<int>(found - volumes.begin());
}

// The volume named by text, else the volume that holds text as a path.
int indexFor(const std::vector<Volume>& volumes, const std::string& text) {
    const int named = indexOf(volumes, text);
    return named >= 0 ? named : indexOf(volumes, volumeOf(text, volumes));
}

} // namespace

DriveList::DriveList(QWidget* parent, std::string mountInfoPath)
    : QComboBox(parent), mountInfoPath_(std::move(mountInfoPath)) {
    // Every move the program does not make quietly is a change, whoever made it.
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!quiet_)
            emit changed();
    });
    volumes_ = mountedVolumes(mountInfoPath_);
    fill();
}

std::string DriveList::drive() const {
    const int selected = currentIndex();
    return selected >= 0 && static_cast<std::size_t>(selected) < volumes_.size()
               ? volumes_[static_cast<std::size_t>(selected)].mountPoint
               : std::string();
}

void DriveList::setDrive(const std::string& driveText) {
    setCurrentIndex(indexFor(volumes_, driveText));
}

void DriveList::showVolumeOf(const std::string& path) {
    quiet_ = true;
    setCurrentIndex(indexFor(volumes_, path));
    quiet_ = false;
}

void DriveList::refresh() {
    const std::string selected = drive();
    volumes_ = mountedVolumes(mountInfoPath_);
    fill();
    // A volume unmounted meanwhile gives way to the one that now holds its mount point.
    showVolumeOf(selected);
}

void DriveList::fill() {
    quiet_ = true;
    clear();
    for (const Volume& volume : volumes_)
        addItem(pathText(volume.mountPoint));
    quiet_ = false;
}

} // namespace wendrix::ui
