#pragma once

#include <string>
#include <vector>

namespace wendrix::ui {

// A mounted volume a user would pick: its mount point is its drive text.
struct Volume {
    std::string mountPoint;
};

// "/" first, then the other mounted volumes that hold real files, by mount point.
// mountInfoPath is the kernel's mount table; tests hand in a fixture.
std::vector<Volume> mountedVolumes(const std::string& mountInfoPath = "/proc/self/mountinfo");

// The mount point of the volume that holds path (the longest matching mount point).
std::string volumeOf(const std::string& path, const std::vector<Volume>& volumes);

} // namespace wendrix::ui
