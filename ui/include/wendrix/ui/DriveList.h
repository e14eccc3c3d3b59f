#pragma once

#include "wendrix/ui/Volumes.h"

#include <QComboBox>
#include <string>

namespace wendrix::ui {

// Drive1: the mounted volumes; the drive text is the volume's mount point.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr,
                       std::string mountInfoPath = "/proc/self/mountinfo");

    std::string drive() const;
    // Selects the volume whose mount point is driveText, else the volume that holds it;
    // emits changed() before returning when the selection moved.
    void setDrive(const std::string& driveText);
    // Shows the volume that holds path as selected, without emitting changed().
    void showVolumeOf(const std::string& path);
    // Re-reads the mounted volumes, keeping the selection where it can.
    void refresh();
    const std::vector<Volume>& volumes() const { return volumes_; }

signals:
    void changed(); // Drive1's Change: the user or the program chose another volume

private:
    void fill();
    std::string mountInfoPath_;
    std::vector<Volume> volumes_;
    bool quiet_ = false;
};

} // namespace wendrix::ui
