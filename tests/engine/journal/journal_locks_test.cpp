// Runs, undos and prunes at the same time: each run and undo holds its run's folder locked,
// and a prune takes only a run whose lock it gets without waiting.
#include "JournalFixture.h"
#include "support/BoxedRun.h"

#include "support/ChildProcess.h"
#include "support/FaultyFileOps.h"
#include "wendrix/journal/JournalFolders.h"
#include "wendrix/journal/LeftoverCopies.h"
#include "wendrix/journal/RunHistory.h"
#include "wendrix/journal/UndoRun.h"
#include "wendrix/seam/JournalMessages.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <random>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

class journal_locks : public JournalFixture {
protected:
    // pages pages under site/name, each replaced by one run.
    void writePages(const std::string& name, int pages) {
        for (int i = 0; i < pages; ++i)
            writeFile(site / name / ('p' + std::to_string(i) + ".htm"), "OLD " + std::to_string(i));
    }
    int countHolding(const std::string& name, const std::string& text) {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(site / name))
            count += readFile(entry.path()).starts_with(text) ? 1 : 0;
        return count;
    }
    // A run that replaces one page and keeps only the latest run, pruning the others.
    void runKeepingOnlyItself(const std::string& page) {
        PosixFileOps own;
        writeFile(site / page, "x");
        StoredRunJournal latest(own, runs, description(), {1, 1ULL << 40});
        replacePage(latest, site / page, "y");
        latest.finish();
    }
};

TEST_F(journal_locks, a_prune_leaves_a_run_that_is_still_going_on) {
    writeFile(site / "a.htm", "OLD a");
    StoredRunJournal live(files, runs, description());
    replacePage(live, site / "a.htm", "new a");
    ASSERT_EQ(1, live.number());

    runKeepingOnlyItself("b.htm");

    EXPECT_TRUE(fs::exists(fs::path(runs) / "1" / "page-0")) << "the live run's original";
    live.finish();
    const UndoResult undone = undoRun(files, runs, 1);
    EXPECT_EQ(UndoStatus::Undone, undone.status);
    EXPECT_EQ("OLD a", readFile(site / "a.htm"));
}

// Another run's clean-up takes a hidden folder it finds unlocked for a killed run's. A run
// whose new folder goes that way, just before its open or its lock, makes another and goes on.
TEST_F(journal_locks, a_run_whose_new_folder_is_swept_away_makes_another) {
    const struct {
        const char* step;
        Call call;
    } steps[] = {{"before its open", Call::OpenDirectoryAt}, {"before its lock", Call::Lock}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        fs::remove_all(fs::path(runs).parent_path());
        writeFile(site / "a.htm", "OLD a");
        FaultyFileOps racing;
        int swept = 0;
        racing.before = [&](const SeamCall& call) {
            const bool hidden = fs::path(call.name).filename().string().starts_with(".new-");
            if (call.call != step.call || !hidden || swept > 0)
                return;
            ++swept;
            PosixFileOps other;
            removeLeftoverCopies(other, runs);
        };
        StoredRunJournal journal(racing, runs, description());
        EXPECT_NO_THROW(journal.begin(site.string()));
        ASSERT_EQ(1, swept) << "the clean-up came at its step";
        replacePage(journal, site / "a.htm", "new a");
        journal.finish();
        ASSERT_EQ(std::optional<int>(1), journal.number());
        for (const auto& entry : fs::directory_iterator(runs))
            EXPECT_EQ("1", entry.path().filename().string()) << "nothing hidden is left";
        EXPECT_EQ(UndoStatus::Undone, undoRun(files, runs, 1).status);
        EXPECT_EQ("OLD a", readFile(site / "a.htm"));
    }
}

TEST_F(journal_locks, a_run_that_is_still_going_on_is_not_undone) {
    writeFile(site / "a.htm", "OLD a");
    StoredRunJournal live(files, runs, description());
    replacePage(live, site / "a.htm", "new a");

    const UndoResult undone = undoRun(files, runs);
    EXPECT_EQ(UndoStatus::InUse, undone.status);
    EXPECT_EQ(std::vector<std::string>{messages::runInUse(1)}, undoMessages(undone));
    EXPECT_EQ("new a", readFile(site / "a.htm"));
    live.finish();
    EXPECT_EQ(UndoStatus::Undone, undoRun(files, runs).status);
}

// The run that prunes finishes just as undo puts its first page back: the run being
// undone stays whole to the end.
TEST_F(journal_locks, a_prune_during_an_undo_leaves_the_run_being_undone) {
    writePages("many", 40);
    ASSERT_EQ(1, runPass("OLD", "new", 1));
    bool pruned = false;
    FaultyFileOps undoing;
    undoing.before = [&](const SeamCall& call) {
        if (pruned || call.call != Call::Rename || !call.detail.ends_with(".htm"))
            return;
        pruned = true;
        runKeepingOnlyItself("other.htm");
    };

    const UndoResult undone = undoRun(undoing, runs, 1);
    ASSERT_TRUE(pruned);
    EXPECT_EQ(UndoStatus::Undone, undone.status);
    EXPECT_EQ(40, undone.restored);
    EXPECT_EQ(40, countHolding("many", "OLD"));
    EXPECT_TRUE(undone.failures.empty());
}

// A prune cannot make a run wait: the folder it works on is not the run's, and it holds
// no lock on the runs directory.
TEST_F(journal_locks, a_run_does_not_wait_for_a_prune_at_work) {
    writeFile(site / "a.htm", "OLD");
    ASSERT_EQ(1, runPass("OLD", "mid"));
    const int held = ::open((fs::path(runs) / "1").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_LE(0, held);
    ASSERT_EQ(0, ::flock(held, LOCK_EX)); // as a prune holds a run it removes

    const ChildEnd run = runInChild([this] {
        ::alarm(10);
        return runPass("mid", "new") == 2 ? 0 : 1;
    });
    ::close(held);
    EXPECT_TRUE(run.exited && run.code == 0) << run.describe();
    EXPECT_EQ("new", readFile(site / "a.htm"));
}

// Undo and prune in two processes, the prune coming at a moment of chance within the time
// an undo takes: the run is either undone whole, or gone before undo could take it, never
// cut short.
TEST_F(journal_locks, undo_and_prune_in_two_processes_never_leave_a_run_half_undone) {
    constexpr int tries = 8;
    constexpr int pages = 60;
    const auto prepare = [this] {
        fs::remove_all(temp / "state");
        fs::remove_all(site);
        writePages("many", pages);
        return runPass("OLD", "new", 1);
    };
    ASSERT_EQ(1, prepare());
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(UndoStatus::Undone, undoRun(files, runs, 1).status);
    const auto undoTakes = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - started);
    std::mt19937 chance{std::random_device{}()};
    std::uniform_int_distribution<long> moment(0, undoTakes.count() * 3 / 2);
    int met = 0;
    for (int attempt = 0; attempt < tries; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_EQ(1, prepare());
        const auto delay = std::chrono::microseconds(moment(chance));
        const pid_t pruner = ::fork();
        ASSERT_LE(0, pruner);
        if (pruner == 0) {
            std::this_thread::sleep_for(delay);
            runKeepingOnlyItself("other.htm");
            // Still there: the prune found it held by the undo.
            ::_exit(fs::exists(fs::path(runs) / "1") ? 1 : 0);
        }
        const UndoResult undone = undoRun(files, runs, 1);
        int status = 0;
        ASSERT_EQ(pruner, ::waitpid(pruner, &status, 0));
        met += WIFEXITED(status) && WEXITSTATUS(status) == 1 ? 1 : 0;
        const int back = countHolding("many", "OLD");
        if (undone.status == UndoStatus::Undone) {
            EXPECT_EQ(pages, back);
        } else {
            EXPECT_TRUE(undone.status == UndoStatus::NoSuchRun ||
                        undone.status == UndoStatus::InUse)
                << undoMessages(undone).front();
            EXPECT_EQ(0, back);
        }
    }
    if (met == 0)
        std::cout << "[ note     ] no prune came while an undo was at work on this machine; "
                     "the undo and the prune were checked one after the other only\n";
}

// Two runs pages worked side by side, and an undo of an earlier run, started at the same
// moment in three processes, each run keeping only the latest runs so that the runs prune
// while the others go on: each ends whole, every page old or new, and the undo either puts
// every page back or finds its run gone before it could take it.
TEST_F(journal_locks, two_runs_and_an_undo_started_together_each_end_whole) {
    constexpr int pages = 60;
    for (const char* name : {"a", "b", "c"})
        writePages(name, pages);
    ASSERT_EQ(1, runPass("OLD", "new", 1));
    for (const char* name : {"b", "c"})
        for (const auto& entry : fs::directory_iterator(site / name))
            writeFile(entry.path(), "OLD " + entry.path().stem().string().substr(1));
    int go[2];
    ASSERT_EQ(0, ::pipe(go));
    const auto together = [&](const std::function<int()>& body) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(go[1]);
            char byte = 0;
            ::alarm(20);
            ::_exit(::read(go[0], &byte, 1) == 1 ? body() : 3);
        }
        return pid;
    };
    const auto runOn = [this](const char* name) {
        PosixFileOps own;
        MainState state;
        // Bytes of their own: run 1 left "new" in these pages too before the test wrote
        // "OLD" back, and an undo takes a page that holds what its run wrote for its own.
        state.searchText = "OLD";
        state.replaceText = "NEW";
        state.caseSensitive = true;
        const std::string directory = (site / name).string();
        StoredRunJournal journal(own, runs, {directory, "OLD", "NEW"}, {1, 1ULL << 40});
        BoxedRun boxed(dialogs, pointers, observer, own);
        RunContext& run = boxed.run;
        run.journal = &journal;
        RunFrom(state, run, directory);
        journal.finish();
        return run.totals.failures == 0 && run.totals.pagesChanged == pages ? 0 : 1;
    };
    const pid_t children[] = {
        together([&] { return runOn("b"); }),
        together([&] { return runOn("c"); }),
        together([&] {
            const UndoStatus status = undoRun(files, runs, 1).status;
            return status == UndoStatus::Undone ? 0 : status == UndoStatus::NoSuchRun ? 4 : 1;
        }),
    };
    ::close(go[0]);
    ASSERT_EQ(3, ::write(go[1], "123", 3));
    ::close(go[1]);
    int ends[3];
    for (int i = 0; i < 3; ++i) {
        int status = 0;
        ASSERT_EQ(children[i], ::waitpid(children[i], &status, 0));
        ends[i] = WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
    }
    EXPECT_EQ(0, ends[0]) << "the run on b";
    EXPECT_EQ(0, ends[1]) << "the run on c";
    EXPECT_EQ(pages, countHolding("b", "NEW"));
    EXPECT_EQ(pages, countHolding("c", "NEW"));
    if (ends[2] == 0) {
        EXPECT_EQ(pages, countHolding("a", "OLD")) << "undone whole";
    } else {
        EXPECT_EQ(4, ends[2]) << "the undo failed otherwise than by finding its run gone";
        EXPECT_EQ(pages, countHolding("a", "new")) << "left whole";
    }
    // What is left is one finished run at least, and no run cut short.
    const std::vector<RunRecord> left = listRuns(files, runs);
    EXPECT_FALSE(left.empty());
    for (const RunRecord& record : left)
        EXPECT_TRUE(record.finished) << record.number;
}

} // namespace
} // namespace wendrix::testing
