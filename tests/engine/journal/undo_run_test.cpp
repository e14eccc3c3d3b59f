/*
 * Checks that undoing a run puts its pages back with their bytes and metadata, and that pages it
 * cannot or must not put back are left alone and reported. A test writes pages, lets runPass
 * change them and leave a numbered run in the journal, then holds the result of undoRun against
 * the pages on disk and the run's record. Failures come from a FaultyFileOps passed in place of
 * files, and kills from a child process that sends itself SIGKILL. In the result, putBack counts
 * the pages this undo put back, while restored also counts those that an earlier undo of the run
 * had put back.
 */
#include "JournalFixture.h"

#include "support/ChildProcess.h"
#include "wendrix/journal/RunHistory.h"
#include "wendrix/journal/UndoRun.h"
#include "wendrix/seam/JournalMessages.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class undo_run : public JournalFixture {
protected:
    // A page in each line-ending style, with metadata of its own: mode, owner and group
    // (where the test may give them), an attribute and an access ACL.
    void writePages(const fs::path& dir, const std::string& tag) {
        writeFile(dir / "crlf.htm", "<p>OLD " + tag + "</p>\r\nOLD\r\n");
        writeFile(dir / "lf.htm", "<p>OLD</p>\n" + tag + " OLD OLD");
        // The s suffix makes strings that know their length. As plain literals these would end at
        // the first null byte, and the page would lose its content.
        writeFile(dir / "binary.htm", "\x00OLD\xff\xfe\r"s + tag + "\x00OLD"s);
        fs::permissions(dir / "crlf.htm", fs::perms(0640));
        fs::permissions(dir / "binary.htm", fs::perms(0604));
        // The value is 6 bytes with a null in the middle, so a copy that took it for a C string
        // would keep only "kept" and the snapshots would differ.
        ASSERT_EQ(0, ::setxattr((dir / "lf.htm").c_str(), "user.note", "kept\0x", 6, 0));
        const passwd* nobody = ::getpwnam("nobody");
        // Only root may give a file to another user; for anyone else the page keeps the owner it
        // has, and the comparison is still valid.
        if (::geteuid() == 0 && nobody) {
            ASSERT_EQ(0, ::chown((dir / "binary.htm").c_str(), nobody->pw_uid, nobody->pw_gid));
        }
        // The outcome is ignored on purpose: where setfacl is not installed or the file system has
        // no ACLs, the page simply goes without one, before and after alike.
        const std::string acl = "setfacl -m u:nobody:r '" + (dir / "crlf.htm").string() + "'";
        static_cast<void>(std::system((acl + " 2>/dev/null").c_str()));
    }

    std::vector<fs::path> pagesUnder(const fs::path& dir) const {
        std::vector<fs::path> pages;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_regular_file())
                pages.push_back(entry.path());
        // Directory iteration has no fixed order; sorted, two listings of the same tree can be
        // compared element by element.
        std::sort(pages.begin(), pages.end());
        return pages;
    }

    // Each snapshot goes with its path, so comparing two of these lists also shows a page that is
    // gone or a temporary copy left beside the pages.
    std::vector<std::pair<fs::path, PageSnapshot>> snapshotsUnder(const fs::path& dir) const {
        std::vector<std::pair<fs::path, PageSnapshot>> snapshots;
        for (const fs::path& page : pagesUnder(dir))
            snapshots.emplace_back(page, snapshotOf(page));
        return snapshots;
    }
};

// Writes into the existing file instead of replacing it, so the bytes show through each hard link
// to it. Without O_CREAT a wrong path fails instead of making a new file. The function returns
// void because the ASSERT macros leave it with a plain return.
void appendTo(const fs::path& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
    ASSERT_LE(0, fd) << path;
    ASSERT_EQ(static_cast<ssize_t>(bytes.size()), ::write(fd, bytes.data(), bytes.size()));
    ::close(fd);
}

TEST_F(undo_run, puts_back_the_bytes_and_metadata_of_every_page_of_a_one_directory_run) {
    writePages(site, "top");
    // Has no match, so it is not among the 3 pages restored, yet it is in the snapshots and must
    // come through unchanged.
    writeFile(site / "untouched.htm", "nothing here\n");
    const auto before = snapshotsUnder(site);
    ASSERT_EQ(1, runPass("OLD", "new"));
    // Makes sure the run did change the pages; otherwise the comparison after the undo would prove
    // nothing.
    for (const char* name : {"crlf.htm", "lf.htm", "binary.htm"})
        ASSERT_EQ(std::string::npos, readFile(site / name).find("OLD")) << name;

    const UndoResult result = undoRun(files, runs);
    EXPECT_EQ(UndoStatus::Undone, result.status);
    EXPECT_EQ(3, result.restored);
    EXPECT_EQ(std::vector<std::string>{messages::pagesRestored(3)}, undoMessages(result));
    EXPECT_EQ(before, snapshotsUnder(site));
}

TEST_F(undo_run, puts_back_every_page_of_a_depth_three_run_and_only_those) {
    fs::path dir = site;
    // The empty first level stays in site itself, so the loop fills four directories, depths 0 to
    // 3, and leaves dir at the deepest of them.
    for (const char* level : {"", "one", "two", "three"}) {
        dir /= level;
        writePages(dir, level);
    }
    writePages(dir / "four", "deeper than the run"); // below the depth
    const auto before = snapshotsUnder(site);
    ASSERT_EQ(1, runPass("OLD", "new", 3));
    EXPECT_NE(std::string::npos, readFile(dir / "four" / "lf.htm").find("OLD"));
    // Four directories with 3 pages each make 12. The 3 pages in "four" would make it 15 if the
    // run went too deep.
    EXPECT_EQ(12, listRuns(files, runs).at(0).pages);

    const UndoResult result = undoRun(files, runs);
    EXPECT_EQ(UndoStatus::Undone, result.status);
    EXPECT_EQ(12, result.restored);
    EXPECT_EQ(before, snapshotsUnder(site));
}

TEST_F(undo_run, leaves_every_page_changed_since_the_run_and_lists_them_in_one_message) {
    for (const char* name :
         {"edited", "same size", "removed", "now a link", "now a fifo", "now a folder", "kept"})
        writeFile(site / (name + ".htm"s), "OLD\n");
    const PageSnapshot kept = snapshotOf(site / "kept.htm");
    ASSERT_EQ(1, runPass("OLD", "new"));
    writeFile(site / "edited.htm", "edited by hand after the run\n");
    // As long as the "new" with its line end that the run wrote, so a comparison of sizes alone
    // would take the page for unchanged.
    writeFile(site / "same size.htm", "NEW\n");
    fs::remove(site / "removed.htm");
    fs::remove(site / "now a link.htm");
    // The link leads to a page that undo does put back. Were it followed, it would read as what
    // the run wrote, and the link would pass for an unchanged page.
    fs::create_symlink("kept.htm", site / "now a link.htm");
    fs::remove(site / "now a fifo.htm");
    // Opening a fifo for reading normally blocks until someone writes to it, so an undo that
    // opened it like a page could hang here.
    ASSERT_EQ(0, ::mkfifo((site / "now a fifo.htm").c_str(), 0600));
    fs::remove(site / "now a folder.htm");
    fs::create_directory(site / "now a folder.htm");

    const UndoResult result = undoRun(files, runs);
    EXPECT_EQ(UndoStatus::Undone, result.status);
    EXPECT_EQ(1, result.restored);
    std::vector<std::string> changed;
    for (const char* name :
         {"edited", "now a fifo", "now a folder", "now a link", "removed", "same size"})
        changed.push_back((site / (name + ".htm"s)).string());
    // Sorted before the comparison, since the test asks which pages are listed and not in what
    // order.
    std::vector<std::string> listed = result.changedSince;
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(changed, listed);
    // One message for the page restored and one for the six changed pages together, not one for
    // each.
    ASSERT_EQ(2u, undoMessages(result).size());
    EXPECT_EQ(messages::changedSinceRun(result.changedSince), undoMessages(result)[1]);
    EXPECT_EQ(kept, snapshotOf(site / "kept.htm"));
    EXPECT_EQ("edited by hand after the run\n", readFile(site / "edited.htm"));
    EXPECT_EQ("NEW\n", readFile(site / "same size.htm"));
    EXPECT_TRUE(fs::is_symlink(site / "now a link.htm"));
    EXPECT_FALSE(fs::exists(site / "removed.htm"));
    EXPECT_TRUE(fs::is_fifo(site / "now a fifo.htm"));
    EXPECT_TRUE(fs::is_directory(site / "now a folder.htm"));
}

TEST_F(undo_run, undoing_twice_does_nothing_the_second_time) {
    writeFile(site / "a.htm", "OLD\n");
    ASSERT_EQ(1, runPass("OLD", "new"));
    ASSERT_EQ(UndoStatus::Undone, undoRun(files, runs).status);
    // The page again reads as run 1 left it, so its content would allow an undo. Only the mark in
    // the journal holds the second one back.
    writeFile(site / "a.htm", "new\n"); // by hand, as the run had it

    const UndoResult again = undoRun(files, runs);
    EXPECT_EQ(UndoStatus::NothingToUndo, again.status);
    EXPECT_EQ(std::vector<std::string>{messages::noRunLeftToUndo()}, undoMessages(again));
    EXPECT_EQ("new\n", readFile(site / "a.htm"));
    // Asked for by number, the same run gets a status of its own: AlreadyUndone says which run was
    // meant, where NothingToUndo speaks of the whole journal.
    const UndoResult named = undoRun(files, runs, 1);
    EXPECT_EQ(UndoStatus::AlreadyUndone, named.status);
    EXPECT_EQ(std::vector<std::string>{messages::runAlreadyUndone(1)}, undoMessages(named));
}

// Without a number, undo steps back as an editor's does: each takes the latest run not undone
// yet, stepping over one whose last undo put nothing back, and names it before any page
// changes. An undo by number that puts some page back makes its run one to step to again.
TEST_F(undo_run, without_a_number_steps_back_over_the_runs_that_put_nothing_back) {
    for (const char* page : {"a", "b", "c", "d"})
        writeFile(site / (std::string(page) + ".htm"), std::string(page) + " OLD\n");
    for (const char* search : {"a OLD", "b OLD", "OLD"}) // the third takes c and d
        ASSERT_TRUE(runPass(search, "new"));
    // Both pages of run 3 are now changed, so its undo finds nothing it may put back.
    writeFile(site / "c.htm", "c edited\n");
    writeFile(site / "d.htm", "d edited\n");
    // Each row goes on from the journal the row before it left. Run 3 puts nothing back and is
    // stepped over, so the next undo takes 2, and after it 1. Asking for 2 again changes nothing
    // and names no run. At the end no run is left, and the result carries the number 0.
    const struct {
        std::optional<int> asked;
        int undoes;
        UndoStatus status;
        const char* page; // the run's, which must still be as it was when the run is named
        bool named;
    } steps[] = {
        {std::nullopt, 3, UndoStatus::NothingPutBack, "c", true},
        {std::nullopt, 2, UndoStatus::Undone, "b", true},
        {2, 2, UndoStatus::AlreadyUndone, "b", false},
        {std::nullopt, 1, UndoStatus::Undone, "a", true},
        {std::nullopt, 0, UndoStatus::NothingToUndo, "a", false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.undoes);
        const fs::path page = site / (std::string(step.page) + ".htm");
        const std::string before = readFile(page);
        std::vector<std::string> named;
        // The callback reads the page at the moment the run is named. If a page had changed before
        // that, the text collected here would differ from the content read above.
        const UndoResult result = undoRun(files, runs, step.asked, [&](const RunRecord& run) {
            named.push_back(std::to_string(run.number) + " " + run.description.startDirectory +
                            ": " + readFile(page));
        });
        EXPECT_EQ(step.status, result.status);
        EXPECT_EQ(step.undoes, result.run.number);
        EXPECT_EQ(step.named ? std::vector<std::string>{std::to_string(step.undoes) + " " +
                                                        site.string() + ": " + before}
                             : std::vector<std::string>{},
                  named);
    }
    EXPECT_EQ(std::vector<std::string>{messages::noRunLeftToUndo()},
              undoMessages(undoRun(files, runs)));

    writeFile(site / "d.htm", "d new\n"); // as run 3 left it
    // Only d.htm is again as run 3 left it, so one page goes back and c.htm stays edited. As this
    // undo put something back, run 3 is no longer stepped over.
    ASSERT_EQ(1, undoRun(files, runs, 3).putBack);
    EXPECT_EQ(3, undoRun(files, runs).run.number) << "run 3 is only partly undone";
}

// The child replaces two pages and has kept a third when it is killed, before that
// page's rename and before the run could finish.
TEST_F(undo_run, a_run_killed_mid_way_can_be_undone) {
    for (int i = 0; i < 5; ++i)
        writeFile(site / ('p' + std::to_string(i) + ".htm"), "OLD " + std::to_string(i));
    // Taken before the fork, so that it holds the originals the child is about to replace.
    const auto before = snapshotsUnder(site);
    const pid_t child = ::fork();
    ASSERT_LE(0, child);
    if (child == 0) {
        auto* journal = new StoredRunJournal(files, runs, description());
        replacePage(*journal, site / "p0.htm", "new 0");
        replacePage(*journal, site / "p1.htm", "new 1");
        // The third page is kept by hand, without replacePage: the journal gets its original, but
        // the page itself is never renamed over.
        const OpenedDirectory dir(files, site.string());
        const OpenedFile page(files, dir, "p2.htm");
        journal->keep(page.path(), dir.fd(), page.fd(), page.status(), {}, {5, {}, {}, "x"}, 1);
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    // Only a death by signal counts; a child that ended in any other way would not have left the
    // run as the test needs it.
    ASSERT_TRUE(WIFSIGNALED(status));
    // Shows that the child got past its second page before it died.
    EXPECT_EQ("new 1", readFile(site / "p1.htm"));

    const std::vector<RunRecord> listed = listRuns(files, runs);
    ASSERT_EQ(1u, listed.size());
    EXPECT_FALSE(listed[0].finished);
    // Two pages replaced and one only kept. p3 and p4 never reached the journal.
    EXPECT_EQ(3, listed[0].pages);
    const UndoResult result = undoRun(files, runs);
    EXPECT_EQ(UndoStatus::Undone, result.status);
    // p2.htm still is its original, and is counted as restored instead of being listed as changed
    // since the run.
    EXPECT_EQ(3, result.restored);
    EXPECT_TRUE(result.changedSince.empty());
    EXPECT_EQ(before, snapshotsUnder(site));
}

// A page with a second name elsewhere: the run's rename leaves that name on the original,
// which the journal holds too. Writing through it changes what undo would put back.
// A page with another name stays writable through it after the run: the journal keeps a
// copy of its bytes, not a second name of the same file.
TEST_F(undo_run, keeps_a_page_with_other_names_as_a_copy_that_writes_through_them_do_not_reach) {
    writeFile(site / "a.htm", "OLD\n");
    // The other name lies outside site, so the run does not come across it as a page of its own.
    fs::create_hard_link(site / "a.htm", temp / "other name");
    ASSERT_EQ(1, runPass("OLD", "new"));
    appendTo(temp / "other name", "extra\n");

    const UndoResult result = undoRun(files, runs);
    EXPECT_EQ(UndoStatus::Undone, result.status);
    EXPECT_EQ("OLD\n", readFile(site / "a.htm"));
}

TEST_F(undo_run, refuses_a_kept_original_that_was_written_to_since_the_run) {
    writeFile(site / "a.htm", "OLD\n");
    ASSERT_EQ(1, runPass("OLD", "new"));
    // Writes straight into the original that the journal keeps for the first page of run 1, so the
    // kept bytes are no longer those of the page before the run.
    appendTo(fs::path(runs) / "1" / "page-0", "extra\n");

    const UndoResult result = undoRun(files, runs);
    EXPECT_EQ(UndoStatus::Incomplete, result.status);
    ASSERT_EQ(1u, result.failures.size());
    EXPECT_NE(std::string::npos,
              result.failures[0].message().find(messages::keptOriginalChanged()));
    // The page keeps what the run wrote, and the run is not marked undone: a damaged original must
    // not take the page's place.
    EXPECT_EQ("new\n", readFile(site / "a.htm"));
    EXPECT_FALSE(lastRun(files, runs)->undone);
}

TEST_F(undo_run, a_page_that_could_not_be_put_back_stays_and_another_undo_finishes_the_job) {
    writeFile(site / "a.htm", "OLD a\n");
    writeFile(site / "b.htm", "OLD b\n");
    ASSERT_EQ(1, runPass("OLD", "new"));
    // Fails only the rename that would put b.htm in place; a.htm goes through, and so do the
    // journal's own writes.
    FaultyFileOps faulty(Call::Rename, EIO, [](const SeamCall& c) { return c.detail == "b.htm"; });
    const UndoResult first = undoRun(faulty, runs);
    EXPECT_EQ(UndoStatus::Incomplete, first.status);
    EXPECT_EQ(1, first.restored);
    ASSERT_EQ(1u, first.failures.size());
    EXPECT_EQ(first.failures[0].message(), undoMessages(first).back());
    EXPECT_EQ("OLD a\n", readFile(site / "a.htm"));
    EXPECT_EQ("new b\n", readFile(site / "b.htm"));
    // Compares the names in the directory, as a copy made for b.htm and not removed after the
    // failed rename would appear beside the two pages.
    EXPECT_EQ((std::vector<std::string>{"a.htm", "b.htm"}), [&] {
        std::vector<std::string> names; // no copy left behind
        for (const fs::path& page : pagesUnder(site))
            names.push_back(page.filename().string());
        return names;
    }());

    const UndoResult second = undoRun(files, runs);
    EXPECT_EQ(UndoStatus::Undone, second.status);
    // One page from each undo: a.htm was put back by the first and b.htm by this one.
    EXPECT_EQ(2, second.restored);
    // a.htm no longer reads as the run left it, but it is marked as put back, so it is not taken
    // for a page edited since.
    EXPECT_TRUE(second.changedSince.empty());
    EXPECT_EQ("OLD b\n", readFile(site / "b.htm"));
}

TEST_F(undo_run, undoes_the_run_it_is_given_and_the_latest_otherwise) {
    writeFile(site / "a.htm", "OLD\n");
    ASSERT_EQ(1, runPass("OLD", "mid"));
    ASSERT_EQ(2, runPass("mid", "new"));
    // Run 2 changed the page after run 1: run 1 finds it changed, puts nothing back and
    // stays as it was.
    UndoResult result = undoRun(files, runs, 1);
    EXPECT_EQ(UndoStatus::NothingPutBack, result.status);
    EXPECT_EQ(std::vector<std::string>{(site / "a.htm").string()}, result.changedSince);
    EXPECT_EQ((std::vector<std::string>{messages::nothingPutBack(1),
                                        messages::changedSinceRun(result.changedSince)}),
              undoMessages(result));
    EXPECT_EQ("new\n", readFile(site / "a.htm"));
    EXPECT_FALSE(listRuns(files, runs).at(0).undone);

    // Undoing run 2 brings back "mid", which is what run 1 wrote. Run 1 then recognises its page
    // and can be undone as well.
    result = undoRun(files, runs);
    EXPECT_EQ(2, result.run.number);
    EXPECT_EQ("mid\n", readFile(site / "a.htm"));
    result = undoRun(files, runs, 1);
    EXPECT_EQ(UndoStatus::Undone, result.status);
    EXPECT_EQ("OLD\n", readFile(site / "a.htm"));

    EXPECT_EQ(UndoStatus::NoSuchRun, undoRun(files, runs, 9).status);
    EXPECT_EQ(std::vector<std::string>{messages::noSuchRun(9)},
              undoMessages(undoRun(files, runs, 9)));
}

// A run is marked undone for the pages put back only; the rest can be put back later.
TEST_F(undo_run, marks_only_the_pages_it_put_back) {
    writeFile(site / "a.htm", "OLD a\n");
    writeFile(site / "b.htm", "OLD b\n");
    ASSERT_EQ(1, runPass("OLD", "mid"));
    // Matches in b.htm only, so a.htm stays as run 1 left it while b.htm does not.
    ASSERT_EQ(2, runPass("mid b", "new b"));

    UndoResult result = undoRun(files, runs, 1);
    EXPECT_EQ(UndoStatus::Undone, result.status);
    EXPECT_EQ(1, result.putBack);
    RunRecord first = listRuns(files, runs).at(0);
    // One of the run's two pages carries a mark; the run as a whole counts as undone only when
    // both do.
    EXPECT_EQ(1, first.pagesUndone);
    EXPECT_FALSE(first.undone);

    // Puts "mid b" back into b.htm, the state run 1 left, so the next undo of run 1 can take the
    // page it had to leave.
    ASSERT_EQ(UndoStatus::Undone, undoRun(files, runs, 2).status);
    result = undoRun(files, runs, 1);
    EXPECT_EQ(UndoStatus::Undone, result.status);
    // This undo put back b.htm alone; restored adds a.htm, marked by the first undo.
    EXPECT_EQ(1, result.putBack);
    EXPECT_EQ(2, result.restored);
    EXPECT_EQ("OLD a\n", readFile(site / "a.htm"));
    EXPECT_EQ("OLD b\n", readFile(site / "b.htm"));
    EXPECT_TRUE(listRuns(files, runs).at(0).undone);
    EXPECT_EQ(UndoStatus::AlreadyUndone, undoRun(files, runs, 1).status);
}

// An undo killed after its first page keeps the mark of that page: the next undo finishes
// the job and the run ends up undone.
TEST_F(undo_run, an_undo_killed_mid_way_keeps_the_marks_of_the_pages_it_put_back) {
    for (const char* name : {"a.htm", "b.htm", "c.htm"})
        writeFile(site / name, std::string("OLD ") + name);
    const auto before = snapshotsUnder(site);
    ASSERT_EQ(1, runPass("OLD", "new"));
    const ChildEnd killed = runInChild([this] {
        int renames = 0;
        FaultyFileOps killing;
        killing.before = [&renames](const SeamCall& call) {
            // The hook runs before the call, so the second page's rename never happens and exactly
            // one page is back. Names that do not end in .htm are not counted, which keeps the
            // journal's own files out of it.
            if (call.call == Call::Rename && call.detail.ends_with(".htm") && ++renames == 2)
                ::raise(SIGKILL);
        };
        undoRun(killing, runs);
        return 0;
    });
    // Had the child come to its return, there would be no signal, and the checks below would look
    // at a finished undo.
    ASSERT_EQ(SIGKILL, killed.signal) << killed.describe();
    EXPECT_EQ(1, listRuns(files, runs).at(0).pagesUndone);

    const UndoResult result = undoRun(files, runs);
    EXPECT_EQ(UndoStatus::Undone, result.status);
    // The two pages without a mark. The first page is not put back a second time.
    EXPECT_EQ(2, result.putBack);
    EXPECT_EQ(std::vector<std::string>{messages::leftoverCopiesRemoved(2, messages::leftByUndo(1))},
              result.notes)
        << "the copy the killed undo was about to rename, and the one waiting after it in its "
           "batch";
    EXPECT_EQ(before, snapshotsUnder(site));
    EXPECT_TRUE(listRuns(files, runs).at(0).undone);
}

// An undo saves its pages as a run does: one flush of the batch's copies, then the renames,
// then one flush of their directory, not a flush of each page and its directory.
TEST_F(undo_run, puts_back_a_batch_with_one_flush_of_the_file_system_and_one_of_the_directory) {
    for (int i = 0; i < 10; ++i)
        writeFile(site / ('p' + std::to_string(i) + ".htm"), "OLD\n");
    const auto before = snapshotsUnder(site);
    ASSERT_EQ(1, runPass("OLD", "new"));
    // Set up without a fault, it only records the calls that the undo makes.
    FaultyFileOps counting;

    const UndoResult result = undoRun(counting, runs);

    EXPECT_EQ(10, result.putBack);
    EXPECT_EQ(before, snapshotsUnder(site));
    const std::string siteDirectory = fs::canonical(site).string();
    std::vector<std::string> steps;
    for (const SeamCall& call : counting.calls) {
        // Stays empty for calls that do not matter here, such as the journal's renames and flushes
        // of other directories. A flush of a single file does count, so a page flushed by itself
        // would show up in the steps.
        std::string step;
        if (call.call == Call::SyncFileSystem)
            step = "syncfs";
        else if (call.call == Call::SyncData)
            step = "fsync " + call.name;
        else if (call.call == Call::Rename && call.detail.ends_with(".htm"))
            step = "rename";
        else if (call.call == Call::SyncDirectory && call.name.ends_with(siteDirectory))
            step = "syncdir";
        // Equal steps in a row are folded into one, so ten renames read as a single "rename". Page
        // by page work would still show, as "rename", "syncdir", "rename" and so on.
        if (!step.empty() && (steps.empty() || steps.back() != step))
            steps.push_back(step);
    }
    // The order is what makes it hold: the copies reach the disk before any of them takes a page's
    // name, and the directory is flushed last so that the new names last too.
    EXPECT_EQ(steps, (std::vector<std::string>{"syncfs", "rename", "syncdir"}));
}

// A batch whose copies could not be flushed is not put in place: its pages stay as the run
// left them, none is marked undone, no copy stays beside them, and a later undo of the run
// puts them back.
TEST_F(undo_run, a_batch_whose_copies_cannot_be_flushed_is_neither_put_back_nor_marked) {
    for (int i = 0; i < 3; ++i)
        writeFile(site / ('p' + std::to_string(i) + ".htm"), "OLD " + std::to_string(i));
    const auto before = snapshotsUnder(site);
    ASSERT_EQ(1, runPass("OLD", "new"));
    // What the failed undo must leave behind: the pages with the run's changes, not the originals
    // held in before.
    const auto afterRun = snapshotsUnder(site);
    const std::string siteDirectory = fs::canonical(site).string();
    // The fault is tied to the directory of the pages, so it is their batch that fails.
    FaultyFileOps failing(Call::SyncFileSystem, EIO, FaultyFileOps::holding(siteDirectory));

    const UndoResult failed = undoRun(failing, runs);

    EXPECT_EQ(UndoStatus::Incomplete, failed.status);
    EXPECT_EQ(0, failed.putBack);
    EXPECT_EQ(0, failed.restored);
    // One failure stands for the batch of three pages, and it names their directory.
    ASSERT_EQ(1u, failed.failures.size());
    EXPECT_NE(std::string::npos, failed.failures[0].message().find(siteDirectory))
        << failed.failures[0].message();
    EXPECT_EQ(afterRun, snapshotsUnder(site)) << "no page put back, and no copy left";
    // Not even one rename was tried, which rules out pages put in place first and taken back
    // afterwards.
    for (const SeamCall& call : failing.calls)
        EXPECT_FALSE(call.call == Call::Rename && call.detail.ends_with(".htm")) << call.detail;
    const RunRecord run = listRuns(files, runs).at(0);
    EXPECT_EQ(0, run.pagesUndone);
    EXPECT_FALSE(run.undone);

    // Nothing was marked, so the later undo has all three pages to put back, and putBack is 3
    // again from the start.
    const UndoResult later = undoRun(files, runs, 1);
    EXPECT_EQ(UndoStatus::Undone, later.status);
    EXPECT_EQ(3, later.putBack);
    EXPECT_EQ(before, snapshotsUnder(site));
    EXPECT_TRUE(listRuns(files, runs).at(0).undone);
}

// The log and the marks are written under random names first: a failure names them as
// they are known.
TEST_F(undo_run, a_failure_to_write_the_journal_names_its_file) {
    // tempPrefix is how the random name begins, and picks the writes that fail; named is the end
    // of the path that the message must show.
    struct Case {
        const char* what;
        std::string tempPrefix;
        std::string named;
    };
    for (const Case& c :
         {Case{"the log", "undoing.", "/1/undoing"}, Case{"the marks", "undone.", "/1/undone"}}) {
        SCOPED_TRACE(c.what);
        // Removes the journal of the case before, so that this case's run gets number 1 again, as
        // both the check below and the paths in the table need.
        fs::remove_all(temp / "state");
        writeFile(site / "a.htm", "OLD\n");
        ASSERT_EQ(1, runPass("OLD", "new"));
        FaultyFileOps full(Call::Write, ENOSPC, FaultyFileOps::holding(c.tempPrefix));
        const UndoResult result = undoRun(full, runs);
        ASSERT_FALSE(result.failures.empty());
        // The last failure is the one examined, as others may come before it.
        const std::string said = result.failures.back().message();
        EXPECT_NE(std::string::npos, said.find(runs + c.named)) << said;
        // The dot at the end of the prefix tells the names apart: "/1/undoing" passes, while
        // "undoing." with a random part after it does not.
        EXPECT_EQ(std::string::npos, said.find(c.tempPrefix)) << said;
    }
}

TEST_F(undo_run, an_empty_journal_has_nothing_to_undo) {
    const UndoResult result = undoRun(files, runs);
    EXPECT_EQ(UndoStatus::NothingToUndo, result.status);
    // The status is the same as when each run is already undone, but the message differs: here
    // there has been no run at all.
    EXPECT_EQ(std::vector<std::string>{messages::nothingToUndo()}, undoMessages(result));
    EXPECT_FALSE(lastRun(files, runs));
}

} // namespace
} // namespace wendrix::testing
