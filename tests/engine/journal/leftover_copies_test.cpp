// A run that is killed leaves the copies it was writing beside the pages; it named each
// before making it, and the next run, undo or listing removes those still as they were
// made, and says how many.
#include "JournalFixture.h"
#include "support/BoxedRun.h"

#include "support/ChildProcess.h"
#include "wendrix/journal/CopyList.h"
#include "wendrix/journal/LeftoverCopies.h"
#include "wendrix/journal/UndoRun.h"
#include "wendrix/seam/JournalMessages.h"

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <unistd.h>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

enum class Kept { InJournal, InListOnly };

class leftover_copies : public JournalFixture {
protected:
    // A run over a.htm and b.htm, killed as it first writes a file whose name starts with
    // killAt: a's copy waits for its batch then, and b's is being written, both still under
    // random names.
    void killedRun(Kept kept, const std::string& killAt, bool backups = false) {
        writeFile(site / "a.htm", "OLD a");
        writeFile(site / "b.htm", "OLD b");
        const ChildEnd end = runInChild([&] {
            FaultyFileOps killing;
            killing.before = [&](const SeamCall& call) {
                if (call.call == Call::Write && call.name.starts_with(killAt))
                    ::raise(SIGKILL);
            };
            MainState state;
            state.searchText = "OLD";
            state.replaceText = "new";
            state.caseSensitive = true;
            state.keepBackup = backups;
            state.threads = 1; // the pages' copies one after the other, so both are there
            BoxedRun boxed(dialogs, pointers, observer, killing);
            RunContext& run = boxed.run;
            std::unique_ptr<StoredRunJournal> journal;
            std::unique_ptr<CopyList> list;
            if (kept == Kept::InJournal)
                journal = std::make_unique<StoredRunJournal>(killing, runs, description());
            else
                list = std::make_unique<CopyList>(killing, runs);
            run.journal = journal.get();
            run.copies = list.get();
            RunFrom(state, run, site.string());
            return 0;
        });
        ASSERT_EQ(SIGKILL, end.signal) << end.describe();
        EXPECT_EQ("OLD a", readFile(site / "a.htm"));
        EXPECT_EQ("OLD b", readFile(site / "b.htm"));
    }

    static std::vector<std::string> hiddenIn(const fs::path& dir) {
        std::vector<std::string> hidden;
        for (const std::string& name : namesIn(dir))
            if (name.starts_with("."))
                hidden.push_back(name);
        return hidden;
    }

    std::string removedByRun(std::int64_t copies) const {
        return messages::leftoverCopiesRemoved(copies, messages::leftByRun(1));
    }

    // What each of the three finds to say: the next run, an undo, a listing.
    std::vector<std::string> cleanUpBy(const std::string& cleaner) {
        dialogs.shown.clear();
        if (cleaner == "run") {
            runPass("absent", "x");
            return dialogs.shown;
        }
        if (cleaner == "undo")
            return undoRun(files, runs).notes;
        return removeLeftoverCopies(files, runs);
    }
};

TEST_F(leftover_copies, the_next_run_undo_or_listing_removes_them_and_says_how_many) {
    struct Case {
        const char* what;
        Kept kept;
        std::string killAt;
        bool backups;
        std::size_t left; // the run's files left with random names
        std::string says;
    };
    const std::vector<Case> cases = {
        {"a journalled run", Kept::InJournal, ".b.htm.", false, 2,
         messages::leftoverCopiesRemoved(2, messages::leftByRun(1))},
        {"a run without a journal", Kept::InListOnly, ".b.htm.", false, 2,
         messages::leftoverCopiesRemoved(2, messages::leftByRunWithoutJournal())},
        {"a run making backups", Kept::InListOnly, ".b.htm.kopie.", true, 3,
         messages::leftoverCopiesRemoved(3, messages::leftByRunWithoutJournal())},
    };
    for (const Case& c : cases) {
        for (const std::string cleaner : {"run", "undo", "listing"}) {
            SCOPED_TRACE(std::string(c.what) + ", removed by the " + cleaner);
            fs::remove_all(site);
            fs::remove_all(temp / "state");
            fs::remove_all(temp / "tmp");
            fs::create_directories(temp / "tmp");
            killedRun(c.kept, c.killAt, c.backups);
            ASSERT_EQ(c.left, hiddenIn(site).size() + hiddenIn(temp / "tmp").size());

            EXPECT_EQ(std::vector<std::string>{c.says}, cleanUpBy(cleaner));
            EXPECT_EQ((std::vector<std::string>{"a.htm", "b.htm"}), namesIn(site));
            EXPECT_TRUE(hiddenIn(temp / "tmp").empty());
            EXPECT_TRUE(cleanUpBy(cleaner).empty()) << "once";
        }
    }
}

// Only the files as the run made them: not one that took a copy's name since, nor one
// that was given a second name.
TEST_F(leftover_copies, only_copies_still_as_the_run_made_them_go) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> change;
    };
    const std::vector<Case> cases = {
        {"replaced by another file",
         [](const fs::path& copy) {
             writeFile(copy.string() + "~", "someone else's");
             fs::rename(copy.string() + "~", copy);
         }},
        {"given a second name",
         [this](const fs::path& copy) { fs::create_hard_link(copy, temp / "second name"); }},
        {"replaced by a link", [](const fs::path& copy) {
             fs::remove(copy);
             fs::create_symlink("/etc/hostname", copy);
         }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(site);
        fs::remove_all(temp / "state");
        fs::remove(temp / "second name");
        killedRun(Kept::InJournal, ".b.htm.");
        const std::vector<std::string> left = hiddenIn(site);
        ASSERT_EQ(2u, left.size());
        const fs::path changed = site / (left[0].starts_with(".b") ? left[0] : left[1]);
        c.change(changed);

        EXPECT_EQ(std::vector<std::string>{removedByRun(1)}, removeLeftoverCopies(files, runs));
        EXPECT_EQ((std::vector<std::string>{changed.filename().string(), "a.htm", "b.htm"}),
                  namesIn(site));
    }
}

// The lock of the killed run's folder is taken without waiting, or the copies stay: they
// could be a live run's.
TEST_F(leftover_copies, a_run_whose_folder_is_held_keeps_its_copies) {
    killedRun(Kept::InJournal, ".b.htm.");
    const int held = ::open((fs::path(runs) / "1").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_LE(0, held);
    ASSERT_EQ(0, ::flock(held, LOCK_EX));
    EXPECT_TRUE(removeLeftoverCopies(files, runs).empty());
    EXPECT_EQ(2u, hiddenIn(site).size());
    ::close(held);
    EXPECT_EQ(std::vector<std::string>{removedByRun(2)}, removeLeftoverCopies(files, runs));
    EXPECT_TRUE(hiddenIn(site).empty());
}

// A run without a journal names its copies in a list of its own, which goes when it ends.
TEST_F(leftover_copies, a_run_without_a_journal_leaves_no_list_behind) {
    writeFile(site / "a.htm", "OLD");
    {
        MainState state;
        state.searchText = "OLD";
        state.replaceText = "new";
        BoxedRun boxed(dialogs, pointers, observer, files);
        RunContext& run = boxed.run;
        CopyList list(files, runs);
        run.copies = &list;
        RunFrom(state, run, site.string());
        EXPECT_EQ(1u, namesIn(runs).size()) << "its list, while it lives";
    }
    EXPECT_EQ("new", readFile(site / "a.htm"));
    EXPECT_TRUE(namesIn(runs).empty());
    EXPECT_TRUE(listRuns(files, runs).empty());
}

} // namespace
} // namespace wendrix::testing
