// The mount table read as a user sees it: the volumes worth choosing, by mount point.
#include "wendrix/ui/Volumes.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>

namespace wendrix::ui {

namespace {

// File systems that hold a user's files, on a disk, a stick, a disc or a network share.
const std::set<std::string> fileSystemsWithFiles = {
    "ext2",  "ext3",    "ext4",    "xfs",     "btrfs",    "vfat",   "msdos",   "exfat", "ntfs",
    "ntfs3", "fuseblk", "f2fs",    "jfs",     "reiserfs", "nfs",    "nfs4",    "cifs",  "smb3",
    "zfs",   "udf",     "iso9660", "hfsplus", "hfs",      "nilfs2", "bcachefs"};

// Where a user's own FUSE mounts (sshfs, a phone, a cloud drive) appear.
bool isUserMountPlace(const std::string& mountPoint) {
    std::vector<std::string> places = {"/media", "/run/media", "/mnt"};
    if (const char* home = std::getenv("HOME"); home && *home && std::string(home) != "/")
        places.emplace_back(home);
    return std::any_of(places.begin(), places.end(), [&](const std::string& place) {
        return mountPoint.size() > place.size() && mountPoint.starts_with(place) &&
               mountPoint[place.size()] == '/';
    });
}

bool holdsFiles(const std::string& mountPoint, const std::string& fileSystem) {
    if (fileSystemsWithFiles.contains(fileSystem))
        return true;
    return fileSystem.starts_with("fuse.") && isUserMountPlace(mountPoint);
}

// A container mounts single files (/etc/hosts) from the host's disk; they are no volume.
bool isMountedFile(const std::string& mountPoint) {
    struct stat info {};
    return stat(mountPoint.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool isOctal(char c) {
    return c >= '0' && c <= '7';
}

// The kernel writes space, tab, newline and backslash in a path as \040, \011, \012, \134.
std::string decodeEscapes(const std::string& field) {
    std::string decoded;
    decoded.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && isOctal(field[i + 1]) &&
            isOctal(field[i + 2]) && isOctal(field[i + 3])) {
            decoded += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                         (field[i + 3] - '0'));
            i += 3;
        } else {
            decoded += field[i];
        }
    }
    return decoded;
}

struct MountLine {
    std::string mountPoint;
    std::string fileSystem;
};

// A line reads: id parent major:minor root mount-point options [optional fields] - type ...
bool parseMountLine(const std::string& line, MountLine& mount) {
    std::istringstream fields(line);
    std::string field;
    for (int i = 0; i < 4; ++i)
        if (!(fields >> field))
            return false;
    if (!(fields >> mount.mountPoint))
        return false;
    while (fields >> field)
        if (field == "-")
            break;
    if (field != "-" || !(fields >> mount.fileSystem))
        return false;
    mount.mountPoint = decodeEscapes(mount.mountPoint);
    return true;
}

bool isUnder(const std::string& path, const std::string& mountPoint) {
    if (mountPoint == "/")
        return path.starts_with('/');
    return path.starts_with(mountPoint) &&
           (path.size() == mountPoint.size() || path[mountPoint.size()] == '/');
}

} // namespace

std::vector<Volume> mountedVolumes(const std::string& mountInfoPath) {
    std::set<std::string> others; // sorted by mount point, each once
    std::ifstream table(mountInfoPath);
    std::string line;
    MountLine mount;
    while (std::getline(table, line))
        if (parseMountLine(line, mount) && mount.mountPoint != "/" &&
            holdsFiles(mount.mountPoint, mount.fileSystem) && !isMountedFile(mount.mountPoint))
            others.insert(mount.mountPoint);

    // The root is always there, whatever holds it (an overlay in a container, say).
    std::vector<Volume> volumes{{"/"}};
    for (const std::string& mountPoint : others)
        volumes.push_back({mountPoint});
    return volumes;
}

std::string volumeOf(const std::string& path, const std::vector<Volume>& volumes) {
    std::string best = "/";
    for (const Volume& volume : volumes)
        if (volume.mountPoint.size() > best.size() && isUnder(path, volume.mountPoint))
            best = volume.mountPoint;
    return best;
}

} // namespace wendrix::ui
