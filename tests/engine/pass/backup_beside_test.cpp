#include "FaultTableFixture.h"
#include "wendrix/seam/BackupMessages.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

// bad.htm and good.htm, each backed up beside itself as NAME.bak.
class backup_beside : public FaultTableFixture {
protected:
    backup_beside() { state.backupSuffix = ".bak"; }

    // The one message of the run, which left bad.htm as it was, and good.htm done.
    void expectBadLeftWith(const std::vector<std::string>& shown, const std::string& bad,
                           const RunError& why) {
        EXPECT_EQ(readFile(site / "bad.htm"), original);
        EXPECT_EQ(readFile(site / "good.htm"), rewritten);
        EXPECT_EQ(readFile(site / "good.htm.bak"), original);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0],
                  (RunError{why.number, messages::backupFailed(inSite("bad.htm")) + why.description}
                       .message()));
        EXPECT_EQ(readFile(site / "bad.htm.bak"), bad);
        EXPECT_EQ(totals.failures, 1);
    }
};

// The error of the engine's own words about the backup's name.
RunError about(const std::string& backup, const std::string& why) {
    return {PathFileAccessError, backup + ": " + why};
}

TEST_F(backup_beside, keeps_each_page_as_it_was_with_its_mode_and_time) {
    state.reportWhenDone = false;
    ASSERT_EQ(::chmod(inSite("bad.htm").c_str(), 0640), 0);
    const timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 5}};
    ASSERT_EQ(::utimensat(AT_FDCWD, inSite("bad.htm").c_str(), times, 0), 0);

    runPass();

    EXPECT_EQ(namesIn(site.path()),
              (std::vector<std::string>{"bad.htm", "bad.htm.bak", "good.htm", "good.htm.bak"}));
    EXPECT_EQ(readFile(site / "bad.htm"), rewritten);
    EXPECT_EQ(readFile(site / "bad.htm.bak"), original);
    const struct stat backup = statusOf(site / "bad.htm.bak");
    EXPECT_EQ(backup.st_mode & 07777, 0640u);
    EXPECT_EQ(backup.st_mtim.tv_sec, times[1].tv_sec);
    EXPECT_EQ(backup.st_mtim.tv_nsec, times[1].tv_nsec);
    EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{}) << "nothing in TEMP";
}

// Each step of a backup can fail: its page then stays as it was, and no copy is left.
struct BackupFault {
    const char* name;
    friend void PrintTo(const BackupFault& c, std::ostream* out) { *out << c.name; }
    Call call;
    int error;
    int number; // of the message
};

class failing_backup_step : public backup_beside,
                            public ::testing::WithParamInterface<BackupFault> {};

TEST_P(failing_backup_step, leaves_its_page_as_it_was) {
    const BackupFault& c = GetParam();
    const ino_t inode = statusOf(site / "bad.htm").st_ino;
    FaultyFileOps files(c.call, c.error, FaultyFileOps::holding("bad.htm.bak"));
    AgreeingDialogs recording;

    runPass(files, recording);

    EXPECT_EQ(readFile(site / "bad.htm"), original);
    EXPECT_EQ(statusOf(site / "bad.htm").st_ino, inode);
    EXPECT_EQ(readFile(site / "good.htm.bak"), original);
    EXPECT_EQ(namesIn(site.path()),
              (std::vector<std::string>{"bad.htm", "good.htm", "good.htm.bak"}));
    ASSERT_EQ(recording.shown.size(), 2u);
    EXPECT_TRUE(recording.shown[0].starts_with(std::to_string(c.number) + " " +
                                               messages::backupFailed(inSite("bad.htm"))))
        << recording.shown[0];
    EXPECT_EQ(totals.failures, 1);
}

INSTANTIATE_TEST_SUITE_P(
    faults, failing_backup_step,
    ::testing::Values(
        BackupFault{"name_unreadable", Call::StatusAt, EIO, DeviceIoError},
        BackupFault{"not_creatable", Call::CreateUnique, ENOSPC, DiskFull},
        BackupFault{"disk_full", Call::Write, ENOSPC, DiskFull},
        BackupFault{"incomplete_on_close", Call::Close, EIO, DeviceIoError},
        BackupFault{"owner_not_given", Call::ApplyModeAndOwner, EPERM, PermissionDenied},
        BackupFault{"time_not_given", Call::SetModificationTime, EPERM, PermissionDenied},
        BackupFault{"name_not_taken", Call::Rename, EACCES, PermissionDenied}),
    [](const auto& info) { return std::string(info.param.name); });

// Another user who may write the directory changes what has the backup's name while the run
// looks at it: whatever is there then stays, and the page with it.
struct ChangedNameCase {
    const char* name;
    friend void PrintTo(const ChangedNameCase& c, std::ostream* out) { *out << c.name; }
    bool earlier;   // an earlier backup has the name when the run begins
    Call when;      // just before this call on the name
    int passing;    // such calls that go by first
    const char* by; // what is put there then
    std::function<RunError(const std::string& backup)> why;
};

class changed_backup_name : public backup_beside,
                            public ::testing::WithParamInterface<ChangedNameCase> {};

TEST_P(changed_backup_name, stays_with_its_page) {
    const ChangedNameCase& c = GetParam();
    if (c.earlier)
        writeFile(site / "bad.htm.bak", "earlier\n");
    FaultyFileOps files;
    bool changed = false;
    int passing = c.passing;
    files.before = [&](const SeamCall& call) {
        const bool onTheName = call.name == "bad.htm.bak" || call.detail == "bad.htm.bak";
        if (changed || call.call != c.when || !onTheName || passing-- > 0)
            return;
        changed = true;
        writeFile(temp / "theirs", c.by);
        fs::rename(temp / "theirs", site / "bad.htm.bak");
    };
    AgreeingDialogs recording;

    runPass(files, recording);

    EXPECT_TRUE(changed);
    expectBadLeftWith(recording.shown, c.by, c.why(inSite("bad.htm.bak")));
    EXPECT_EQ(namesIn(site.path()),
              (std::vector<std::string>{"bad.htm", "bad.htm.bak", "good.htm", "good.htm.bak"}))
        << "no copy left";
}

INSTANTIATE_TEST_SUITE_P(
    cases, changed_backup_name,
    ::testing::Values(
        ChangedNameCase{
            "swapped_between_the_look_and_the_open", true, Call::OpenForReading, 0, "swapped in\n",
            [](const std::string& backup) {
                return about(backup, messages::backupNameHeld(messages::BackupNameHolder::Swapped));
            }},
        // The look at the name before the rename, after the look before the copy.
        ChangedNameCase{"replaced_before_the_rename", true, Call::StatusAt, 1, "replaced\n",
                        [](const std::string& backup) {
                            return about(backup, messages::pageChangedDuringRun());
                        }},
        ChangedNameCase{
            "taken_before_the_rename", false, Call::Rename, 0, "taken\n",
            [](const std::string& backup) { return runErrorOf(FileAlreadyExists, backup); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wendrix::testing
