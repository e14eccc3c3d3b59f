#include "FaultTableFixture.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

// What the one message of a fault names.
enum class Named {
    Page,       // site/bad.htm
    Copy,       // the hidden copy beside the page, named as the page it is to become
    Backup,     // TEMP/bad.htm.kopie
    BackupCopy, // the hidden backup being written in TEMP, named as the backup
};

struct FaultCase {
    const char* name;
    // Tests are named by the case, not by a dump of its bytes.
    friend void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }
    Call call;
    int error;
    const char* picked; // the calls that fail are those whose name or detail holds this
    int number;         // of the message
    Named named;
    // Changes of bad.htm that count: those of a page read through, saved or not.
    std::int64_t badChanges = 1;
    bool keepBackup = false;
    std::string page = FaultTableFixture::original; // bad.htm
    const char* attribute = nullptr;                // given to bad.htm first
    int passing = 0; // picked calls that still succeed before the failing one
    bool keepTimes = false;
};

// The picked calls of c, the first c.passing of them left to succeed.
FaultyFileOps::Picks picksOf(const FaultCase& c) {
    FaultyFileOps::Picks picked = FaultyFileOps::holding(c.picked);
    if (c.passing == 0)
        return picked;
    return [picked, left = c.passing](const SeamCall& call) mutable {
        return picked(call) && left-- <= 0;
    };
}

class failing_step : public FaultTableFixture, public ::testing::WithParamInterface<FaultCase> {
protected:
    std::string expectedMessage(const FaultCase& c) const {
        std::string concerning;
        switch (c.named) {
        case Named::Page:
            concerning = inSite("bad.htm");
            break;
        case Named::Copy:
            concerning = inSite("bad.htm"); // the page, not its copy's random name
            break;
        case Named::Backup:
            concerning = inTemp("bad.htm.kopie");
            break;
        case Named::BackupCopy:
            concerning = inTemp("bad.htm.kopie");
            break;
        }
        if (c.keepBackup)
            return backupMessage(inSite("bad.htm"), c.number, concerning);
        std::string message = errorMessage(c.number, concerning);
        if (c.call == Call::SetAttribute)
            message.append(" (").append(messages::attributeNotKept(c.attribute)).append(")");
        return message;
    }
};

// Every step of a page's work can fail: the page then stays exactly as it was, one
// message says why, nothing of the page's work is left behind, and the pass goes on.
TEST_P(failing_step, leaves_the_page_and_goes_on) {
    const FaultCase& c = GetParam();
    state.keepBackup = c.keepBackup;
    state.keepTimes = c.keepTimes;
    writeFile(site / "bad.htm", c.page);
    if (c.attribute && !giveAttribute("bad.htm", c.attribute, "kept"))
        GTEST_SKIP() << "the file system of " << site.str() << " takes no user attributes";
    const ino_t inode = statusOf(site / "bad.htm").st_ino;
    FaultyFileOps files(c.call, c.error, picksOf(c));
    AgreeingDialogs recording;

    runPass(files, recording);

    EXPECT_EQ(readFile(site / "bad.htm"), c.page);
    EXPECT_EQ(statusOf(site / "bad.htm").st_ino, inode);
    EXPECT_EQ(readFile(site / "good.htm"), rewritten);
    EXPECT_EQ(namesIn(site.path()), (std::vector<std::string>{"bad.htm", "good.htm"}));
    EXPECT_EQ(namesIn(temp.path()), c.keepBackup ? std::vector<std::string>{"good.htm.kopie"}
                                                 : std::vector<std::string>{});
    EXPECT_EQ(recording.shown, (std::vector<std::string>{expectedMessage(c),
                                                         messages::passReport(c.badChanges + 1)}));
    EXPECT_EQ(observer.only({"done"}),
              (std::vector<std::string>{"done 0 " + std::to_string(c.badChanges) + " failed",
                                        "done 1 1 saved"}));
    EXPECT_EQ(totals.failures, 1);
    EXPECT_EQ(totals.pagesChanged, 1);
}

INSTANTIATE_TEST_SUITE_P(
    faults, failing_step,
    ::testing::Values(
        FaultCase{"unreadable_page", Call::OpenForReading, EACCES, "bad.htm", PermissionDenied,
                  Named::Page, 0},
        FaultCase{"read_error", Call::Read, EIO, "bad.htm", DeviceIoError, Named::Page, 0},
        FaultCase{"read_error_on_the_head", Call::ReadAt, EIO, "bad.htm", DeviceIoError,
                  Named::Page, 0},
        FaultCase{"read_error_copying_the_start", Call::ReadAt, EIO, "bad.htm", DeviceIoError,
                  Named::Page, 0, false, FaultTableFixture::original, nullptr, 1},
        // A copy that cannot be made (a read-only directory, too many files) names the page.
        FaultCase{"no_copy_possible", Call::CreateUnique, EMFILE, ".bad.htm.", TooManyFiles,
                  Named::Page, 0},
        FaultCase{"read_only_directory", Call::CreateUnique, EROFS, ".bad.htm.", PermissionDenied,
                  Named::Page, 0},
        FaultCase{"file_size_limit", Call::Write, EFBIG, "bad.htm", FileTooLarge, Named::Copy},
        FaultCase{"disk_full", Call::Write, ENOSPC, "bad.htm", DiskFull, Named::Copy},
        FaultCase{"incomplete_copy_on_close", Call::Close, EIO, ".bad.htm.", DeviceIoError,
                  Named::Copy},
        FaultCase{"mode_not_applied", Call::ApplyModeAndOwner, EPERM, "bad.htm", PermissionDenied,
                  Named::Copy},
        // With --keep-times, a copy that cannot take the page's time is not put in place.
        FaultCase{"time_not_kept", Call::SetModificationTime, EPERM, "bad.htm", PermissionDenied,
                  Named::Page, 1, false, FaultTableFixture::original, nullptr, 0, true},
        FaultCase{"attributes_not_readable", Call::ListAttributes, EIO, "bad.htm", DeviceIoError,
                  Named::Page},
        FaultCase{"attribute_not_kept", Call::SetAttribute, ENOTSUP, "user.wendrix",
                  PathFileAccessError, Named::Copy, 1, false, FaultTableFixture::original,
                  "user.wendrix"},
        FaultCase{"page_not_found_before_the_rename", Call::StatusAt, ENOENT, "bad.htm",
                  FileNotFound, Named::Page},
        FaultCase{"rename_refused", Call::Rename, EACCES, "bad.htm", PermissionDenied, Named::Page},
        // With &Copy on, a backup that cannot be made stops the save.
        FaultCase{"backup_not_creatable", Call::CreateUnique, ENOSPC, ".bad.htm.kopie.", DiskFull,
                  Named::Backup, 1, true},
        FaultCase{"temp_full", Call::Write, ENOSPC, ".bad.htm.kopie.", DiskFull, Named::BackupCopy,
                  1, true},
        FaultCase{"backup_incomplete_on_close", Call::Close, EIO, ".bad.htm.kopie.", DeviceIoError,
                  Named::BackupCopy, 1, true},
        FaultCase{"backup_name_held_by_another_user", Call::Rename, EPERM, "bad.htm.kopie",
                  PermissionDenied, Named::Backup, 1, true},
        // The first read at an offset looks at the page's head for its encoding.
        FaultCase{"page_unreadable_for_the_backup", Call::ReadAt, EIO, "bad.htm", DeviceIoError,
                  Named::Page, 1, true, "old</p>\r\n", nullptr, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Real obstacles to a backup: a directory of its name, a name longer than names may be.
struct BlockedBackupCase {
    const char* name;
    friend void PrintTo(const BlockedBackupCase& c, std::ostream* out) { *out << c.name; }
    std::string page;
    bool directoryInTheWay;
};

class blocked_backup : public FaultTableFixture,
                       public ::testing::WithParamInterface<BlockedBackupCase> {};

TEST_P(blocked_backup, stops_the_save_of_that_page) {
    const BlockedBackupCase& c = GetParam();
    state.keepBackup = true;
    state.reportWhenDone = false;
    fs::remove(site / "bad.htm");
    writeFile(site / c.page, original);
    if (c.directoryInTheWay)
        fs::create_directory(temp / (c.page + ".kopie"));
    AgreeingDialogs recording;

    runPass(posixFiles, recording);

    EXPECT_EQ(readFile(site / c.page), original);
    EXPECT_EQ(readFile(site / "good.htm"), rewritten);
    ASSERT_EQ(recording.shown.size(), 1u);
    EXPECT_TRUE(recording.shown[0].starts_with(std::to_string(PathFileAccessError) + " " +
                                               messages::backupFailed(inSite(c.page))))
        << recording.shown[0];
    EXPECT_EQ(readFile(temp / "good.htm.kopie"), original);
    EXPECT_EQ(namesIn(temp.path()).size(), c.directoryInTheWay ? 2u : 1u) << "no copy left";
}

INSTANTIATE_TEST_SUITE_P(
    faults, blocked_backup,
    ::testing::Values(BlockedBackupCase{"directory_of_that_name", "bad.htm", true},
                      BlockedBackupCase{"name_too_long", std::string(248, 'b') + ".htm", false}),
    [](const auto& info) { return std::string(info.param.name); });

using rewrite_failure = FaultTableFixture;

// A failed flush leaves every page of its batch as it was: none may be replaced by a
// copy that is not known to be on disk.
TEST_F(rewrite_failure, failed_flush_saves_no_page_of_the_batch) {
    FaultyFileOps files(Call::SyncFileSystem, EIO, [](const SeamCall&) { return true; });
    dialogs.expectMessage(errorMessage(DeviceIoError, site.str()), Buttons::Ok, Answer::Ok);
    dialogs.expectMessage(messages::passReport(2), Buttons::Ok, Answer::Ok);

    runPass(files);

    EXPECT_EQ(readFile(site / "bad.htm"), original);
    EXPECT_EQ(readFile(site / "good.htm"), original);
    EXPECT_EQ(namesIn(site.path()), (std::vector<std::string>{"bad.htm", "good.htm"}));
    EXPECT_EQ(observer.only({"done"}),
              (std::vector<std::string>{"done 0 1 failed", "done 1 1 failed"}));
    EXPECT_TRUE(files.callsOf(Call::Rename).empty());
}

TEST_F(rewrite_failure, failed_directory_flush_is_reported_after_the_saves) {
    FaultyFileOps files(Call::SyncDirectory, EIO, [](const SeamCall&) { return true; });
    dialogs.expectMessage(errorMessage(DeviceIoError, site.str()), Buttons::Ok, Answer::Ok);
    dialogs.expectMessage(messages::passReport(2), Buttons::Ok, Answer::Ok);

    runPass(files);

    EXPECT_EQ(readFile(site / "bad.htm"), rewritten);
    EXPECT_EQ(readFile(site / "good.htm"), rewritten);
    EXPECT_EQ(totals.failures, 1);
}

struct MissingTempCase {
    const char* name;
    // Tests are named by the case, not by a dump of its bytes.
    friend void PrintTo(const MissingTempCase& c, std::ostream* out) { *out << c.name; }
    bool isFile; // else absent
};

class missing_temp : public RewritePassFixture,
                     public ::testing::WithParamInterface<MissingTempCase> {};

TEST_P(missing_temp, stops_the_pass_before_any_page) {
    const fs::path missing = temp / "missing";
    if (GetParam().isFile)
        writeFile(missing, "not a directory");
    ScopedEnvironment tempHere{"TEMP", missing.string()};
    writeFile(site / "page.htm", "old\n");
    dialogs.expectMessage(errorMessage(PathNotFound, missing.string()), Buttons::Ok, Answer::Ok);

    runPass();

    EXPECT_EQ(readFile(site / "page.htm"), "old\n");
    EXPECT_EQ(namesIn(site.path()), std::vector<std::string>{"page.htm"});
    EXPECT_TRUE(observer.only({"pass", "begin"}).empty());
    EXPECT_EQ(pointers.screen, std::vector<Pointer>{Pointer::Default});
}

INSTANTIATE_TEST_SUITE_P(cases, missing_temp,
                         ::testing::Values(MissingTempCase{"absent", false},
                                           MissingTempCase{"a_file", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Fails at the first prompt about the page "bad"; agrees to everything else.
class FailingPromptDialogs : public AgreeingDialogs {
public:
    explicit FailingPromptDialogs(std::function<void()> failure) : failure_(std::move(failure)) {}
    Answer messageBox(const std::string& text, Buttons buttons) override {
        if (buttons == Buttons::YesNoQuestion && text.find("bad") != std::string::npos)
            failure_();
        return AgreeingDialogs::messageBox(text, buttons);
    }

private:
    std::function<void()> failure_;
};

struct InLineFailureCase {
    const char* name;
    // Tests are named by the case, not by a dump of its bytes.
    friend void PrintTo(const InLineFailureCase& c, std::ostream* out) { *out << c.name; }
    std::function<void()> failure;
    std::vector<std::string> messagesBeforeTheNextPage;
};

class failure_inside_a_line : public RewritePassFixture,
                              public ::testing::WithParamInterface<InLineFailureCase> {};

TEST_P(failure_inside_a_line, leaves_the_page_unsaved) {
    const InLineFailureCase& c = GetParam();
    state.confirmEach = true;
    writeFile(site / "bad.htm", "bad old\n");
    writeFile(site / "good.htm", "good old\n");
    FailingPromptDialogs failing(c.failure);

    runPass(posixFiles, failing);

    EXPECT_EQ(readFile(site / "bad.htm"), "bad old\n");
    EXPECT_EQ(readFile(site / "good.htm"), "good new\n");
    EXPECT_EQ(namesIn(site.path()), (std::vector<std::string>{"bad.htm", "good.htm"}));
    std::vector<std::string> expected = c.messagesBeforeTheNextPage;
    expected.push_back("line:\rgood old\r\r=>OLD<=  replace by  =>new<=\r"
                       "good.htm: occurrence 1 of 1 in this page, 1 of 1 on line 1\r");
    expected.push_back(messages::saveQuestion(1, "good.htm"));
    EXPECT_EQ(failing.shown, expected);
}

INSTANTIATE_TEST_SUITE_P(failures, failure_inside_a_line,
                         ::testing::Values(InLineFailureCase{"out_of_memory",
                                                             [] { throw std::bad_alloc(); },
                                                             {runErrorOf(OutOfMemory).message()}},
                                           InLineFailureCase{
                                               "any_error_of_the_table_is_shown",
                                               [] { throw RunFailure(runErrorOf(DiskFull)); },
                                               {runErrorOf(DiskFull).message()}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wendrix::testing
