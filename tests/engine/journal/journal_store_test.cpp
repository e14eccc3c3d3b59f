#include "JournalFixture.h"

#include "wendrix/journal/RunHistory.h"
#include "wendrix/journal/UndoRun.h"
#include "wendrix/seam/JournalMessages.h"
#include "wendrix/seam/Messages.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/mount.h>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

struct stat statOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(0, ::lstat(path.c_str(), &info)) << path;
    return info;
}

// The originals a run's folder keeps; pages worked side by side number them in any order.
std::vector<fs::path> storedOriginalsIn(const fs::path& folder) {
    std::vector<fs::path> stored;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("page-"))
            stored.push_back(entry.path());
    return stored;
}

mode_t permissionsOf(const fs::path& path) {
    return statOf(path).st_mode & 07777;
}

class journal_store : public JournalFixture {
protected:
    fs::path runFolder(int number) const { return fs::path(runs) / std::to_string(number); }
};

// Refuses every hard link as another file system would, so that the journal copies; and
// fails one more call, as FaultyFileOps does.
class LinklessFileOps : public FaultyFileOps {
public:
    using FaultyFileOps::FaultyFileOps;
    bool linkAt(int, int, const std::string&, std::error_code& ec) override {
        ec.assign(EXDEV, std::system_category());
        return false;
    }
};

class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }

private:
    mode_t old_;
};

TEST_F(journal_store, folders_are_the_owners_only_whatever_the_umask) {
    const ScopedUmask open(0);
    writeFile(site / "a.htm", "OLD");
    const std::optional<int> number = runPass("OLD", "new");
    ASSERT_TRUE(number);
    for (const fs::path& folder :
         {temp / "state", temp / "state" / "wendrix", fs::path(runs), runFolder(*number)})
        EXPECT_EQ(0700u, permissionsOf(folder)) << folder;
    EXPECT_EQ(0600u, permissionsOf(runFolder(*number) / "manifest"));
}

TEST_F(journal_store, the_original_is_kept_as_a_second_name_of_its_own_file) {
    writeFile(site / "a.htm", "OLD\n");
    const ino_t original = statOf(site / "a.htm").st_ino;
    StoredRunJournal journal(files, runs, description());
    replacePage(journal, site / "a.htm", "new\n");
    journal.finish();
    const fs::path stored = runFolder(1) / "page-0";
    EXPECT_EQ(original, statOf(stored).st_ino);
    EXPECT_EQ("OLD\n", readFile(stored));
    EXPECT_EQ("new\n", readFile(site / "a.htm"));
}

// EXDEV: another file system; EPERM: protected hard links; ENOENT: no /proc. The copy has
// the page's mode (and owner, group), so that undo takes them from its inode; the run's
// folder keeps it from everyone else.
TEST_F(journal_store,
       where_a_link_is_refused_the_original_is_copied_with_the_pages_mode_in_an_owners_folder) {
    for (const int error : {EXDEV, EPERM, ENOENT}) {
        SCOPED_TRACE(error);
        writeFile(site / "a.htm", "OLD\r\n");
        fs::permissions(site / "a.htm", fs::perms(0644));
        const PageSnapshot before = snapshotOf(site / "a.htm");
        FaultyFileOps refusing(Call::Link, error, [](const SeamCall&) { return true; });
        StoredRunJournal journal(refusing, runs, description());
        replacePage(journal, site / "a.htm", "new\r\n");
        journal.finish();
        const fs::path stored = runFolder(*journal.number()) / "page-0";
        EXPECT_NE(statOf(site / "a.htm").st_ino, statOf(stored).st_ino);
        EXPECT_EQ(0644u, permissionsOf(stored));
        EXPECT_EQ(0700u, permissionsOf(runFolder(*journal.number())));
        EXPECT_EQ("OLD\r\n", readFile(stored));
        EXPECT_EQ(UndoStatus::Undone, undoRun(files, runs).status);
        EXPECT_EQ(before, snapshotOf(site / "a.htm"));
    }
}

TEST_F(journal_store, a_journal_on_another_file_system_takes_the_copy_path) {
    const fs::path state = temp / "state";
    fs::create_directories(state);
    if (::mount("tmpfs", state.c_str(), "tmpfs", 0, "size=4m") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs for the journal (needs root): "
                     << std::strerror(errno);
    struct Unmount {
        const fs::path& at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{state};
    writeFile(site / "a.htm", "OLD\n\x00\xff"s);
    writeFile(site / "b.htm", "x OLD\r\n");
    const PageSnapshot a = snapshotOf(site / "a.htm"), b = snapshotOf(site / "b.htm");
    const std::optional<int> number = runPass("OLD", "new");
    ASSERT_TRUE(number);
    const std::vector<fs::path> stored = storedOriginalsIn(runFolder(*number));
    EXPECT_EQ(2U, stored.size());
    for (const fs::path& original : stored) {
        EXPECT_EQ(statOf(state).st_dev, statOf(original).st_dev);
        EXPECT_NE(statOf(site).st_dev, statOf(original).st_dev);
    }
    const UndoResult undone = undoRun(files, runs);
    EXPECT_EQ(UndoStatus::Undone, undone.status);
    EXPECT_EQ(2, undone.restored);
    EXPECT_EQ(a, snapshotOf(site / "a.htm"));
    EXPECT_EQ(b, snapshotOf(site / "b.htm"));
}

TEST_F(journal_store, a_run_that_replaced_nothing_leaves_nothing) {
    writeFile(site / "a.htm", "OLD");
    writeFile(site / "b.htm", "nothing to see");
    { StoredRunJournal unused(files, runs, description()); }
    {
        StoredRunJournal dropping(files, runs, description());
        const OpenedDirectory dir(files, site.string());
        const OpenedFile page(files, dir, "a.htm");
        dropping.drop(dropping.keep(page.path(), dir.fd(), page.fd(), page.status(), {}, {}, 1));
    }
    EXPECT_TRUE(!fs::exists(runs) || fs::is_empty(runs));
    EXPECT_FALSE(runPass("OLD", "new", 0, nullptr, /*dryRun=*/true));
    EXPECT_FALSE(runPass("absent", "new"));
    EXPECT_TRUE(!fs::exists(runs) || fs::is_empty(runs));
    EXPECT_TRUE(listRuns(files, runs).empty());
}

// The pass flushes the pages' file systems before it replaces them; a copy in the
// journal may lie elsewhere, and must last as long as the replaced page does.
TEST_F(journal_store, copied_originals_are_flushed_before_any_page_is_replaced) {
    writeFile(site / "a.htm", "OLD a");
    writeFile(site / "b.htm", "OLD b");
    const auto journalFlushes = [this](const FaultyFileOps& used) {
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < used.calls.size(); ++i)
            if (used.calls[i].call == Call::SyncFileSystem && used.calls[i].name.starts_with(runs))
                at.push_back(i);
        return at;
    };
    const auto firstPageRename = [](const FaultyFileOps& used) {
        for (std::size_t i = 0; i < used.calls.size(); ++i)
            if (used.calls[i].call == Call::Rename && used.calls[i].detail.ends_with(".htm"))
                return i;
        return used.calls.size();
    };
    FaultyFileOps linking;
    ASSERT_TRUE(runPass("OLD", "new", 0, &linking));
    EXPECT_TRUE(journalFlushes(linking).empty()) << "links last with the pages' own flush";

    writeFile(site / "a.htm", "OLD a");
    writeFile(site / "b.htm", "OLD b");
    LinklessFileOps copying;
    ASSERT_TRUE(runPass("OLD", "new", 0, &copying));
    const std::vector<std::size_t> flushes = journalFlushes(copying);
    ASSERT_EQ(1u, flushes.size());
    EXPECT_LT(flushes[0], firstPageRename(copying));
    EXPECT_EQ("new a", readFile(site / "a.htm"));
}

TEST_F(journal_store, when_the_copied_originals_cannot_be_flushed_no_page_is_replaced) {
    writeFile(site / "a.htm", "OLD a");
    writeFile(site / "b.htm", "OLD b");
    LinklessFileOps faulty(Call::SyncFileSystem, EIO, FaultyFileOps::holding(runs));
    EXPECT_FALSE(runPass("OLD", "new", 0, &faulty));
    EXPECT_EQ("OLD a", readFile(site / "a.htm"));
    EXPECT_EQ("OLD b", readFile(site / "b.htm"));
    EXPECT_FALSE(dialogs.shown.empty());
    EXPECT_TRUE(listRuns(files, runs).empty());
}

// Every step of keeping a page, failing: the copy of the original (the link being refused),
// the note of the page's copy in the manifest, and the page's record after it. A failure
// to write the manifest names it, not the random name it was made under.
TEST_F(journal_store, a_page_that_cannot_be_journaled_stays_as_it_was_with_a_message) {
    struct Case {
        const char* what;
        Call call;
        int error;
        FaultyFileOps::Picks picks;
        std::string says;
    };
    const std::string page = (site / "a.htm").string();
    int manifestWrites = 0;
    // The header is the manifest's first write, the note of the page's copy its second.
    const auto manifestWrite = [&manifestWrites](int from) {
        return [&manifestWrites, from](const SeamCall& c) {
            return c.name.starts_with("manifest.") && ++manifestWrites >= from;
        };
    };
    const std::vector<Case> cases = {
        {"no room for a copy", Call::Write, ENOSPC, FaultyFileOps::holding(".page-0."),
         messages::journalFailed(page)},
        {"no copy possible", Call::CreateUnique, EACCES, FaultyFileOps::holding(".page-"),
         messages::journalFailed(page)},
        {"no note of the copy", Call::Write, EIO, manifestWrite(2), messages::copyNotNamed(page)},
        {"no record", Call::Write, EIO, manifestWrite(3), messages::journalFailed(page)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.shown.clear();
        manifestWrites = 0;
        writeFile(site / "a.htm", "OLD");
        LinklessFileOps faulty(c.call, c.error, c.picks);
        EXPECT_FALSE(runPass("OLD", "new", 0, &faulty));
        EXPECT_EQ("OLD", readFile(site / "a.htm"));
        ASSERT_EQ(1u, dialogs.shown.size());
        EXPECT_NE(std::string::npos, dialogs.shown[0].find(c.says)) << dialogs.shown[0];
        EXPECT_EQ(std::string::npos, dialogs.shown[0].find("manifest.")) << dialogs.shown[0];
        EXPECT_TRUE(listRuns(files, runs).empty());
        EXPECT_TRUE(!fs::exists(runs) || fs::is_empty(runs));
        EXPECT_EQ(std::vector<std::string>{"a.htm"}, namesIn(site)) << "no copy left";
    }
}

// The journal is made before the first page: where it cannot be, the run stops there,
// with one message that names the journal's file.
TEST_F(journal_store, a_journal_that_cannot_be_started_stops_the_run_before_any_page) {
    writeFile(site / "a.htm", "OLD");
    writeFile(site / "b.htm", "OLD");
    FaultyFileOps faulty(Call::CreateUnique, EACCES, FaultyFileOps::holding("manifest."));
    EXPECT_FALSE(runPass("OLD", "new", 0, &faulty));
    EXPECT_EQ("OLD", readFile(site / "a.htm"));
    EXPECT_EQ("OLD", readFile(site / "b.htm"));
    const RunError expected{PermissionDenied,
                            messages::journalNotStarted() +
                                runErrorOf(PermissionDenied, runs + "/1/manifest").description};
    EXPECT_EQ(std::vector<std::string>{expected.message()}, dialogs.shown);
    EXPECT_TRUE(fs::is_empty(runs));
    EXPECT_TRUE(faulty.callsOf(Call::OpenForReading).empty()) << "no page was opened";
}

// After a record could not be written the manifest may end in half of one: no page is
// recorded after it, so every later page stays too.
TEST_F(journal_store, after_a_failed_record_no_page_is_replaced) {
    writeFile(site / "a.htm", "OLD");
    writeFile(site / "b.htm", "OLD");
    int manifestWrites = 0;
    FaultyFileOps faulty(Call::Write, ENOSPC, [&manifestWrites](const SeamCall& c) {
        return c.name.starts_with("manifest.") && ++manifestWrites == 2;
    });
    EXPECT_FALSE(runPass("OLD", "new", 0, &faulty));
    EXPECT_EQ("OLD", readFile(site / "a.htm"));
    EXPECT_EQ("OLD", readFile(site / "b.htm"));
    EXPECT_EQ(2u, dialogs.shown.size());
}

TEST_F(journal_store, a_state_directory_that_cannot_be_made_leaves_every_page_with_one_message) {
    writeFile(temp / "state", "a file where the folder would go");
    writeFile(site / "a.htm", "OLD");
    writeFile(site / "b.htm", "OLD");
    EXPECT_FALSE(runPass("OLD", "new"));
    EXPECT_EQ("OLD", readFile(site / "a.htm"));
    EXPECT_EQ("OLD", readFile(site / "b.htm"));
    ASSERT_EQ(1u, dialogs.shown.size());
    EXPECT_TRUE(dialogs.shown[0].starts_with(std::to_string(PathNotFound) + " " +
                                             messages::journalNotStarted()))
        << dialogs.shown[0];
}

// The pass drops the page whose copy cannot be renamed over it: undo must not touch it.
TEST_F(journal_store, a_page_the_run_could_not_replace_is_dropped_from_the_journal) {
    writeFile(site / "a.htm", "OLD a");
    writeFile(site / "b.htm", "OLD b");
    FaultyFileOps faulty(Call::Rename, EIO, [](const SeamCall& c) { return c.detail == "b.htm"; });
    const std::optional<int> number = runPass("OLD", "new", 0, &faulty);
    ASSERT_TRUE(number);
    EXPECT_EQ("OLD b", readFile(site / "b.htm"));
    EXPECT_EQ(1U, storedOriginalsIn(runFolder(*number)).size()) << "only a's original is kept";
    const std::vector<RunRecord> listed = listRuns(files, runs);
    ASSERT_EQ(1u, listed.size());
    EXPECT_EQ(1, listed[0].pages);
    writeFile(site / "b.htm", "edited b");
    const UndoResult undone = undoRun(files, runs);
    EXPECT_EQ(1, undone.restored);
    EXPECT_TRUE(undone.changedSince.empty());
    EXPECT_EQ("OLD a", readFile(site / "a.htm"));
    EXPECT_EQ("edited b", readFile(site / "b.htm"));
}

// The size a run records, which the limit in bytes is applied to, counts the originals it
// kept and not those it dropped again, linked or copied.
TEST_F(journal_store, the_runs_size_counts_the_originals_kept_not_those_dropped) {
    PosixFileOps linking;
    LinklessFileOps copying;
    for (FileOps* ops : {static_cast<FileOps*>(&linking), static_cast<FileOps*>(&copying)}) {
        SCOPED_TRACE(ops == &linking ? "linked" : "copied");
        writeFile(site / "a.htm", std::string(10, 'a'));
        writeFile(site / "b.htm", std::string(200, 'b'));
        writeFile(site / "c.htm", std::string(3000, 'c'));
        StoredRunJournal journal(*ops, runs, description());
        journal.begin(site.string());
        const OpenedDirectory dir(*ops, site.string());
        std::vector<std::size_t> entries;
        for (const char* name : {"a.htm", "b.htm", "c.htm"}) {
            const OpenedFile page(*ops, dir, name);
            entries.push_back(
                journal.keep(page.path(), dir.fd(), page.fd(), page.status(), {}, {}, 1));
        }
        journal.drop(entries[1]);
        const std::optional<int> number = journal.number();
        ASSERT_TRUE(number);
        journal.finish();
        const fs::path folder = runFolder(*number);
        EXPECT_EQ(std::to_string(fs::file_size(folder / "manifest") + 10 + 3000) + "\n",
                  readFile(folder / "size"));
    }
}

} // namespace
} // namespace wendrix::testing
