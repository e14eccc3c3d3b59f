// The folders of the journal are used only when they are the running user's, closed to
// everyone else and no link; a run stops before any page where one is not, and so do undo
// and the listing.
#include "JournalFixture.h"

#include "wendrix/fs/ContentHash.h"
#include "wendrix/journal/JournalFolders.h"
#include "wendrix/journal/JournalManifest.h"
#include "wendrix/journal/RunHistory.h"
#include "wendrix/journal/UndoRun.h"
#include "wendrix/seam/JournalMessages.h"

#include <functional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

std::string hashOf(const std::string& bytes) {
    ContentHash hash;
    hash.update(bytes);
    return hash.hex();
}

const passwd* nobody() {
    return ::getpwnam("nobody");
}

class journal_folders : public JournalFixture {
protected:
    std::string refusal(const fs::path& folder, uid_t owner, const char* problem) const {
        return messages::journalFolderRefused(folder.string(), userName(owner), problem);
    }

    // A run, an undo and a listing with the journal as it is: each refuses with says.
    void expectRefused(const std::string& says) {
        writeFile(site / "a.htm", "OLD");
        dialogs.shown.clear();
        EXPECT_FALSE(runPass("OLD", "new"));
        EXPECT_EQ("OLD", readFile(site / "a.htm"));
        EXPECT_EQ(std::vector<std::string>{says}, dialogs.shown);
        const UndoResult undone = undoRun(files, runs);
        EXPECT_EQ(UndoStatus::JournalUnusable, undone.status);
        EXPECT_EQ(std::vector<std::string>{says}, undoMessages(undone));
        EXPECT_THROW(listRuns(files, runs), RunFailure);
    }

    fs::path state = temp / "state";
    fs::path journal = state / "wendrix";
    fs::path elsewhere = temp / "elsewhere";
};

TEST_F(journal_folders, a_folder_that_is_a_link_or_open_to_others_is_not_used) {
    struct Case {
        const char* what;
        std::function<void()> make;
        fs::path folder;
        const char* problem;
    };
    const uid_t me = ::geteuid();
    const std::vector<Case> cases = {
        {"wendrix/ a link to a folder of the user's",
         [&] {
             fs::create_directories(elsewhere / "runs");
             fs::permissions(elsewhere, fs::perms::owner_all);
             fs::permissions(elsewhere / "runs", fs::perms::owner_all);
             fs::create_directories(state);
             fs::create_directory_symlink(elsewhere, journal);
         },
         journal, messages::folderIsALink()},
        {"runs/ a link",
         [&] {
             fs::create_directories(elsewhere);
             fs::create_directories(journal);
             fs::permissions(journal, fs::perms::owner_all);
             fs::create_directory_symlink(elsewhere, journal / "runs");
         },
         journal / "runs", messages::folderIsALink()},
        {"wendrix/ open to its group",
         [&] {
             fs::create_directories(journal / "runs");
             ::chmod(journal.c_str(), 0750);
         },
         journal, messages::folderOpenToOthers()},
        {"runs/ open to others",
         [&] {
             fs::create_directories(journal / "runs");
             ::chmod(journal.c_str(), 0700);
             ::chmod(runs.c_str(), 0705);
         },
         journal / "runs", messages::folderOpenToOthers()},
        {"runs/ a file",
         [&] {
             fs::create_directories(journal);
             ::chmod(journal.c_str(), 0700);
             writeFile(runs, "");
         },
         journal / "runs", messages::folderIsNoFolder()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(state);
        fs::remove_all(elsewhere);
        c.make();
        expectRefused(refusal(c.folder, me, c.problem));
        const fs::path target = fs::exists(elsewhere / "runs") ? elsewhere / "runs" : elsewhere;
        if (fs::exists(target)) {
            EXPECT_TRUE(fs::is_empty(target)) << "nothing written where the link leads";
        }
    }
}

// An administrator whose state home is another user's (su without -, sudo -E) finds the
// journal's folder there made by that user.
TEST_F(journal_folders, a_folder_of_another_user_is_not_used) {
    if (::geteuid() != 0 || !nobody())
        GTEST_SKIP() << "giving a folder to another user needs root and a user nobody";
    fs::create_directories(runs);
    ::chmod(journal.c_str(), 0700);
    ::chmod(runs.c_str(), 0700);
    ASSERT_EQ(0, ::chown(journal.c_str(), nobody()->pw_uid, nobody()->pw_gid));
    expectRefused(refusal(journal, nobody()->pw_uid, messages::folderOfAnotherUser()));
}

// An administrator whose state home is another user's (su without -, sudo -E), and who has
// no journal there yet: the journal's folder is not made where that user may take it away.
TEST_F(journal_folders, a_state_home_of_another_user_is_not_used) {
    if (::geteuid() != 0 || !nobody())
        GTEST_SKIP() << "giving a folder to another user needs root and a user nobody";
    fs::create_directories(state);
    ASSERT_EQ(0, ::chown(state.c_str(), nobody()->pw_uid, nobody()->pw_gid));
    expectRefused(refusal(state, nobody()->pw_uid, messages::folderOfAnotherUser()));
    EXPECT_FALSE(fs::exists(journal)) << "nothing made in it";
}

TEST_F(journal_folders, a_state_home_others_may_write_in_is_not_used_unless_sticky) {
    fs::create_directories(state);
    ASSERT_EQ(0, ::chmod(state.c_str(), 0777));
    expectRefused(refusal(state, ::geteuid(), messages::folderOpenToOthers()));
    EXPECT_FALSE(fs::exists(journal)) << "nothing made in it";
}

// A state home open to all but sticky, as /tmp is (or a TMPDIR like it): no one else may
// rename or remove the journal's folders in it, which are the user's own and closed, so
// the journal is used there.
TEST_F(journal_folders, a_folder_of_the_users_own_in_a_sticky_folder_open_to_all_is_used) {
    fs::create_directories(state);
    ASSERT_EQ(0, ::chmod(state.c_str(), 01777));
    writeFile(site / "a.htm", "OLD");

    ASSERT_EQ(std::optional<int>(1), runPass("OLD", "new"));
    EXPECT_EQ("new", readFile(site / "a.htm"));
    EXPECT_TRUE(dialogs.shown.empty());
    for (const fs::path& folder : {journal, fs::path(runs)}) {
        struct stat made {};
        ASSERT_EQ(0, ::lstat(folder.c_str(), &made)) << folder;
        EXPECT_EQ(S_IFDIR | 0700U, made.st_mode) << folder;
        EXPECT_EQ(::geteuid(), made.st_uid) << folder;
    }
    ASSERT_EQ(1U, listRuns(files, runs).size());
    const UndoResult undone = undoRun(files, runs);
    EXPECT_EQ(UndoStatus::Undone, undone.status);
    EXPECT_EQ("OLD", readFile(site / "a.htm"));
}

// ... but a folder another user made there ahead of the run is theirs.
TEST_F(journal_folders, a_folder_another_user_made_in_a_sticky_folder_is_not_used) {
    if (::geteuid() != 0 || !nobody())
        GTEST_SKIP() << "giving a folder to another user needs root and a user nobody";
    fs::create_directories(runs);
    ASSERT_EQ(0, ::chmod(state.c_str(), 01777));
    ::chmod(journal.c_str(), 0700);
    ::chmod(runs.c_str(), 0700);
    for (const fs::path& folder : {journal, fs::path(runs)})
        ASSERT_EQ(0, ::chown(folder.c_str(), nobody()->pw_uid, nobody()->pw_gid));
    expectRefused(refusal(journal, nobody()->pw_uid, messages::folderOfAnotherUser()));
}

TEST_F(journal_folders, a_run_folder_that_is_a_link_or_another_users_is_not_undone) {
    writeFile(site / "a.htm", "OLD");
    ASSERT_EQ(1, runPass("OLD", "new"));
    fs::rename(fs::path(runs) / "1", elsewhere);
    fs::create_directory_symlink(elsewhere, fs::path(runs) / "1");

    UndoResult undone = undoRun(files, runs, 1);
    EXPECT_EQ(UndoStatus::JournalUnusable, undone.status);
    EXPECT_EQ(std::vector<std::string>{refusal(fs::path(runs) / "1", ::geteuid(),
                                               messages::folderIsALink())},
              undoMessages(undone));
    EXPECT_EQ("new", readFile(site / "a.htm"));

    if (::geteuid() != 0 || !nobody())
        return; // the rest gives the folder to another user
    fs::remove(fs::path(runs) / "1");
    fs::rename(elsewhere, fs::path(runs) / "1");
    ASSERT_EQ(0, ::chown((fs::path(runs) / "1").c_str(), nobody()->pw_uid, nobody()->pw_gid));
    undone = undoRun(files, runs, 1);
    EXPECT_EQ(std::vector<std::string>{refusal(fs::path(runs) / "1", nobody()->pw_uid,
                                               messages::folderOfAnotherUser())},
              undoMessages(undone));
    EXPECT_EQ("new", readFile(site / "a.htm"));
}

// The attack itself: the owner of the state home swaps the journal's folder for one of
// theirs whose manifest names a file outside the site, just as undo reaches the run's
// folder. Undo goes on through the folders it opened, and the next one refuses the swapped
// folder.
TEST_F(journal_folders, a_folder_swapped_while_undo_is_at_work_is_not_followed) {
    writeFile(site / "a.htm", "OLD\n");
    ASSERT_EQ(1, runPass("OLD", "new"));
    const fs::path passwd = temp / "passwd";
    writeFile(passwd, "root:x:0:0::/root:/bin/sh\n");
    const std::string forgedOriginal = "toor::0:0::/root:/bin/sh\n";

    bool swapped = false;
    FaultyFileOps swapping;
    swapping.before = [&](const SeamCall& call) {
        const bool runFolder = (call.call == Call::OpenDirectoryAt && call.name == "1") ||
                               (call.call == Call::OpenDirectory && call.name.ends_with("/runs/1"));
        if (swapped || !runFolder)
            return;
        swapped = true;
        fs::rename(journal, state / ".away");
        const fs::path forged = fs::path(runs) / "1";
        fs::create_directories(forged);
        writeFile(forged / "page-0", forgedOriginal);
        JournalPage page;
        page.path = passwd.string();
        page.within = temp.str();
        page.storedName = "page-0";
        page.original = {S_IFREG | 04755, 0, 0, forgedOriginal.size(), {}, {}};
        const std::string current = readFile(passwd);
        page.written = {current.size(), {}, {}, hashOf(current)};
        writeFile(forged / "manifest",
                  manifestStart({0, {temp.str(), "x", "y"}}) + pageRecord(page) + endRecord());
        for (const fs::path& folder : {journal, fs::path(runs), forged})
            ::chmod(folder.c_str(), 0700);
        if (::geteuid() == 0 && nobody())
            for (const fs::path& folder : {journal, fs::path(runs), forged})
                ::chown(folder.c_str(), nobody()->pw_uid, nobody()->pw_gid);
    };

    const UndoResult undone = undoRun(swapping, runs);
    ASSERT_TRUE(swapped);
    EXPECT_EQ(UndoStatus::Undone, undone.status);
    EXPECT_EQ("OLD\n", readFile(site / "a.htm")) << "the genuine run was undone";
    EXPECT_EQ("root:x:0:0::/root:/bin/sh\n", readFile(passwd));
    if (::geteuid() == 0 && nobody()) {
        const UndoResult again = undoRun(files, runs);
        EXPECT_EQ(UndoStatus::JournalUnusable, again.status);
        EXPECT_EQ("root:x:0:0::/root:/bin/sh\n", readFile(passwd));
    }
}

} // namespace
} // namespace wendrix::testing
