/*
 * Tests how mounted volumes are read from a mount table, how a path is matched to its volume, and
 * how the drive list uses both. The tables are written to a temporary file in the format of
 * Linux's mountinfo, so the results do not depend on what the machine has mounted. The drive list
 * reads its table when it is made and again on refresh, and the tests watch its changed signal to
 * tell moves from mere updates of the display.
 */
#include "support/TempDir.h"
#include "wendrix/ui/DriveList.h"
#include "wendrix/ui/Volumes.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace wendrix::testing {
namespace {

std::vector<std::string> mountPoints(const std::vector<ui::Volume>& volumes) {
    std::vector<std::string> points;
    for (const ui::Volume& volume : volumes)
        points.push_back(volume.mountPoint);
    return points;
}

// Builds one line of the table. The mount point stands before the options and the type follows the
// lone dash. A mount point with a space must be passed in its escaped form, \040, since nothing is
// escaped here. The line end is included so that lines can simply be joined.
std::string mountLine(const std::string& mountPoint, const std::string& type) {
    return "40 1 8:1 / " + mountPoint + " rw,relatime shared:1 - " + type + " /dev/x rw\n";
}

TEST(mounted_volumes, keeps_only_volumes_with_files) {
    TempDir dir;
    // An existing plain file, used below as a mount point. It is dropped for being a file, whereas
    // mount points that do not exist on the machine are kept.
    writeFile(dir / "hosts", "127.0.0.1 localhost\n");
    struct Case {
        std::string line;
        std::string kept; // empty: dropped
    };
    // Octal escapes are turned back into characters, so \040 becomes a space and \134 a backslash.
    // The type decides what stays: fuse.sshfs and fuse.jmtpfs hold files, fuse.portal does not.
    // The sshfs line has two optional fields before the dash, so the type cannot be found by
    // counting fields from the start.
    const std::vector<Case> cases{
        {mountLine("/home", "ext4"), "/home"},
        {mountLine("/media/ann/USB\\040STICK", "vfat"), "/media/ann/USB STICK"},
        {mountLine("/mnt/a\\011b\\134c", "xfs"), "/mnt/a\tb\\c"},
        {mountLine("/srv/share", "nfs4"), "/srv/share"},
        {mountLine("/media/win", "fuseblk"), "/media/win"},
        {mountLine("/run/media/ann/phone", "fuse.jmtpfs"), "/run/media/ann/phone"},
        {"50 1 0:40 / /media/remote rw master:3 shared:9 - fuse.sshfs ann@host: rw\n",
         "/media/remote"},
        {mountLine("/run/user/1000/doc", "fuse.portal"), ""},
        {mountLine("/proc", "proc"), ""},
        {mountLine("/sys/fs/cgroup", "cgroup2"), ""},
        {mountLine("/tmp", "tmpfs"), ""},
        {mountLine("/dev/pts", "devpts"), ""},
        {mountLine("/var/lib/docker/overlay2/x/merged", "overlay"), ""},
        {mountLine("/snap/core22/1033", "squashfs"), ""},
        {mountLine("/proc/sys/fs/binfmt_misc", "autofs"), ""},
        {mountLine((dir / "hosts").string(), "ext4"), ""}, // a file bind-mounted into a container
        {"garbage without separator\n", ""},
    };
    for (const Case& c : cases) {
        writeFile(dir / "mountinfo", c.line);
        // The root is in the result although no line names it, even when the only line is garbage.
        std::vector<std::string> expected{"/"};
        if (!c.kept.empty())
            expected.push_back(c.kept);
        EXPECT_EQ(mountPoints(ui::mountedVolumes((dir / "mountinfo").string())), expected)
            << c.line;
    }
}

TEST(mounted_volumes, puts_root_first_then_each_volume_once_by_mount_point) {
    TempDir dir;
    // /home and / both come twice, and the root first with the type overlay, which is dropped
    // elsewhere. The lines are out of order, so the result shows the sorting too.
    writeFile(dir / "mountinfo", mountLine("/srv", "ext4") + mountLine("/home", "btrfs") +
                                     mountLine("/home", "btrfs") + // a bind mount over it
                                     mountLine("/boot/efi", "vfat") + mountLine("/", "overlay") +
                                     mountLine("/", "ext4"));
    EXPECT_EQ(mountPoints(ui::mountedVolumes((dir / "mountinfo").string())),
              (std::vector<std::string>{"/", "/boot/efi", "/home", "/srv"}));
}

TEST(mounted_volumes, has_the_root_when_the_table_cannot_be_read) {
    TempDir dir;
    EXPECT_EQ(mountPoints(ui::mountedVolumes((dir / "missing").string())),
              std::vector<std::string>{"/"});
}

TEST(volume_of, takes_the_longest_mount_point_on_a_component_boundary) {
    // The order is mixed on purpose. For /media/usb/a the first match would be / and the last
    // /media; only the longest gives /media/usb.
    const std::vector<ui::Volume> volumes{{"/"}, {"/media/usb"}, {"/home"}, {"/media"}};
    // /homework and /media/usb2 begin with the letters of a mount point but do not lie below it,
    // so they fall to the next shorter one.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"/home", "/home"},
        {"/home/ann/site", "/home"},
        {"/homework", "/"},
        {"/", "/"},
        {"/media/usb/a", "/media/usb"},
        {"/media/usb2", "/media"},
        {"/media", "/media"},
        {"/etc", "/"},
    };
    for (const auto& [path, volume] : cases)
        EXPECT_EQ(ui::volumeOf(path, volumes), volume) << path;
}

class drive_list : public ::testing::Test {
protected:
    void SetUp() override { writeTable({"/home", "/media/usb"}); }
    // Replaces the whole table, with the root as its first line. A drive list that already exists
    // sees the change only after refresh().
    void writeTable(const std::vector<std::string>& others) {
        std::string table = mountLine("/", "ext4");
        for (const std::string& mountPoint : others)
            table += mountLine(mountPoint, "ext4");
        writeFile(dir / "mountinfo", table);
    }
    TempDir dir;
};

TEST_F(drive_list, set_drive_selects_a_volume_and_reports_only_real_moves) {
    ui::DriveList drives(nullptr, (dir / "mountinfo").string());
    QSignalSpy changes(&drives, &ui::DriveList::changed);
    ASSERT_EQ(drives.count(), 3);
    EXPECT_EQ(drives.itemText(1), "/home");
    EXPECT_EQ(drives.drive(), "/");

    struct Step {
        std::string driveText;
        std::string selected;
        int changesSoFar;
    };
    // The counts are running totals. Naming /home again, or a path inside it, leaves the total at
    // 1 because the selected volume stays the same.
    const std::vector<Step> steps{
        {"/home", "/home", 1},
        {"/home", "/home", 1},
        {"/home/ann/x", "/home", 1},
        {"/media/usb/a", "/media/usb", 2},
        {"/etc", "/", 3},
    };
    for (const Step& step : steps) {
        drives.setDrive(step.driveText);
        EXPECT_EQ(drives.drive(), step.selected) << step.driveText;
        EXPECT_EQ(changes.count(), step.changesSoFar) << step.driveText;
    }
}

TEST_F(drive_list, a_choice_by_the_user_is_a_change_and_show_volume_of_is_not) {
    ui::DriveList drives(nullptr, (dir / "mountinfo").string());
    drives.show();
    QSignalSpy changes(&drives, &ui::DriveList::changed);
    drives.showVolumeOf("/media/usb/site");
    EXPECT_EQ(drives.drive(), "/media/usb");
    EXPECT_EQ(changes.count(), 0);

    // The list stands at /media/usb, the last of three entries, so one step up is /home.
    QTest::keyClick(&drives, Qt::Key_Up);
    EXPECT_EQ(drives.drive(), "/home");
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(drive_list, refresh_rereads_the_volumes_and_keeps_the_selection) {
    ui::DriveList drives(nullptr, (dir / "mountinfo").string());
    drives.setDrive("/media/usb");
    QSignalSpy changes(&drives, &ui::DriveList::changed);

    // The table grows behind the list's back, with the selected volume still in it.
    writeTable({"/home", "/media/usb", "/mnt/disk"});
    drives.refresh();
    EXPECT_EQ(mountPoints(drives.volumes()),
              (std::vector<std::string>{"/", "/home", "/media/usb", "/mnt/disk"}));
    EXPECT_EQ(drives.drive(), "/media/usb");

    // With /media/usb gone, the selection goes to the volume that now holds that path, /media and
    // not the root. This too sends no changed signal.
    writeTable({"/media"}); // the stick went, its parent is mounted now
    drives.refresh();
    EXPECT_EQ(drives.drive(), "/media");
    EXPECT_EQ(changes.count(), 0);
}

} // namespace
} // namespace wendrix::testing
