#include "JournalFixture.h"

#include "wendrix/journal/UndoRun.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

// a.htm and b.htm with their backups beside them as NAME.bak, b.htm's replacing an earlier
// one of its owner's.
class backup_undo : public JournalFixture {
protected:
    backup_undo() {
        backupSuffix = ".bak";
        writeFile(site / "a.htm", "OLD a\n");
        writeFile(site / "b.htm", "OLD b\n");
        writeFile(site / "b.htm.bak", "earlier b\n");
        fs::permissions(site / "b.htm.bak", fs::perms(0604));
        if (::geteuid() == 0) { // an earlier backup of another owner's page is replaced too
            EXPECT_EQ(::chown((site / "b.htm").c_str(), 65534, 65534), 0);
            EXPECT_EQ(::chown((site / "b.htm.bak").c_str(), 65534, 65534), 0);
        }
        earlier = snapshotOf(site / "b.htm.bak");
    }

    PageSnapshot earlier;
};

// Whether the journal links what the backup replaced or copies its bytes, undo puts it back
// as it was, and removes the backup that replaced nothing.
TEST_F(backup_undo, puts_back_what_each_backup_replaced_and_removes_the_others) {
    for (const bool linksRefused : {false, true}) {
        SCOPED_TRACE(linksRefused ? "copied into the journal" : "linked into the journal");
        FaultyFileOps through;
        if (linksRefused)
            through.fail(Call::Link, EPERM, [](const SeamCall&) { return true; });
        const std::optional<int> number = runPass("OLD", "new", 0, &through);
        ASSERT_TRUE(number);
        ASSERT_EQ(readFile(site / "b.htm.bak"), "OLD b\n");

        const UndoResult undone = undoRun(files, runs, number);

        EXPECT_EQ(undone.status, UndoStatus::Undone);
        EXPECT_EQ(undone.backupsRemoved, 1);
        EXPECT_EQ(undone.backupsPutBack, 1);
        EXPECT_EQ(namesIn(site), (std::vector<std::string>{"a.htm", "b.htm", "b.htm.bak"}));
        EXPECT_EQ(readFile(site / "a.htm"), "OLD a\n");
        EXPECT_EQ(snapshotOf(site / "b.htm.bak"), earlier);
    }
}

// The backup of a page that undo leaves (changed since the run) stays with it; a backup
// changed since is left and named.
TEST_F(backup_undo, leaves_a_backup_changed_since_and_that_of_a_page_left) {
    const std::optional<int> number = runPass("OLD", "new");
    ASSERT_TRUE(number);
    writeFile(site / "a.htm", "edited a\n");
    writeFile(site / "b.htm.bak", "edited backup\n");

    const UndoResult undone = undoRun(files, runs, number);

    EXPECT_EQ(undone.status, UndoStatus::Undone);
    EXPECT_EQ(undone.changedSince, std::vector<std::string>{(site / "a.htm").string()});
    EXPECT_EQ(undone.backupsChangedSince, std::vector<std::string>{(site / "b.htm.bak").string()});
    EXPECT_EQ(readFile(site / "a.htm.bak"), "OLD a\n");
    EXPECT_EQ(readFile(site / "b.htm.bak"), "edited backup\n");
    EXPECT_EQ(readFile(site / "b.htm"), "OLD b\n");
}

// A backup that cannot be removed stays, and the undo says so; its page is back all the same.
TEST_F(backup_undo, a_backup_that_cannot_be_removed_is_named) {
    const std::optional<int> number = runPass("OLD", "new");
    ASSERT_TRUE(number);
    FaultyFileOps refusing(Call::Remove, EACCES, FaultyFileOps::holding("a.htm.bak"));

    const UndoResult undone = undoRun(refusing, runs, number);

    EXPECT_EQ(undone.status, UndoStatus::Incomplete);
    ASSERT_EQ(undone.failures.size(), 1u);
    EXPECT_EQ(undone.failures[0].message(),
              runErrorOf(PermissionDenied, (site / "a.htm.bak").string()).message());
    EXPECT_EQ(readFile(site / "a.htm"), "OLD a\n");
    EXPECT_EQ(readFile(site / "a.htm.bak"), "OLD a\n");
}

// A backup that could not take its name is no part of the run: its page stays, and so does
// what had the name.
TEST_F(backup_undo, a_backup_that_took_no_name_leaves_its_page_and_undo_touches_neither) {
    FaultyFileOps refusing(Call::Rename, EACCES, FaultyFileOps::holding("b.htm.bak"));
    const std::optional<int> number = runPass("OLD", "new", 0, &refusing);
    ASSERT_TRUE(number);
    ASSERT_EQ(readFile(site / "b.htm"), "OLD b\n");

    const UndoResult undone = undoRun(files, runs, number);

    EXPECT_EQ(undone.status, UndoStatus::Undone);
    EXPECT_EQ(undone.putBack, 1);
    EXPECT_EQ(namesIn(site), (std::vector<std::string>{"a.htm", "b.htm", "b.htm.bak"}));
    EXPECT_EQ(snapshotOf(site / "b.htm.bak"), earlier);
    EXPECT_EQ(undone.backupsPutBack, 0);
    EXPECT_TRUE(undone.failures.empty()) << undone.failures.front().message();
}

} // namespace
} // namespace wendrix::testing
