/*
 * Checks what the journal records of each run and which runs it drops once a limit is passed. The
 * tests make runs either with the fixture's runPass or by replacing a page through a
 * StoredRunJournal of their own, then read them back with listRuns and lastRun. A limit is a count
 * of runs and a number of bytes, given to a journal or straight to runsBeyondLimits and pruneRuns.
 * The last test needs no run: it sets the environment and checks the path runsDirectory builds
 * from it.
 */
#include "JournalFixture.h"

#include "wendrix/journal/JournalFolders.h"
#include "wendrix/journal/RunHistory.h"
#include "wendrix/journal/UndoRun.h"

#include <chrono>
#include <thread>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

// Cut to whole seconds, to be compared with startedAt; the bounds are inclusive, so a run that
// starts in the same second as a reading still passes.
std::int64_t secondsNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

class run_history : public JournalFixture {
protected:
    // A run that replaces one page of size bytes.
    int runReplacingOne(const std::string& name, std::size_t size, const JournalLimits& limits) {
        // Written anew each time, since an earlier run may have left "y" here; the original to be
        // kept is then size bytes again.
        writeFile(site / name, std::string(size, 'x'));
        StoredRunJournal journal(files, runs, description(), limits);
        replacePage(journal, site / name, "y");
        journal.finish();
        // The number is copied out before the journal is destroyed on return, so callers list the
        // runs only when its upkeep is over.
        return *journal.number();
    }

    // Keeps the order of listRuns, which the tests expect to be oldest first.
    std::vector<int> numbersListed() {
        std::vector<int> numbers;
        for (const RunRecord& run : listRuns(files, runs))
            numbers.push_back(run.number);
        return numbers;
    }
};

TEST_F(run_history, lists_each_run_with_what_it_did) {
    writeFile(site / "a.htm", "OLD OLD\n");
    writeFile(site / "b.htm", "OLD\n");
    writeFile(site / "c.htm", "none\n");
    const std::int64_t before = secondsNow();
    ASSERT_EQ(1, runPass("OLD", "mid\nline"));
    // Run 1 left "line" twice in a.htm and once in b.htm, so this run too makes 3 replacements in
    // 2 pages. c.htm matches neither search.
    ASSERT_EQ(2, runPass("line", ""));
    const std::int64_t after = secondsNow();

    const std::vector<RunRecord> listed = listRuns(files, runs);
    ASSERT_EQ(2u, listed.size());
    EXPECT_EQ(1, listed[0].number);
    EXPECT_EQ("OLD", listed[0].description.searchText);
    EXPECT_EQ("mid\nline", listed[0].description.replaceText);
    EXPECT_EQ(2, listed[0].pages);
    EXPECT_EQ(3, listed[0].replacements);
    EXPECT_EQ(2, listed[1].number);
    EXPECT_EQ("line", listed[1].description.searchText);
    EXPECT_EQ(2, listed[1].pages);
    EXPECT_EQ(3, listed[1].replacements);
    for (const RunRecord& run : listed) {
        EXPECT_EQ(site.string(), run.description.startDirectory);
        EXPECT_LE(before, run.startedAt);
        EXPECT_GE(after, run.startedAt);
        EXPECT_TRUE(run.finished);
        EXPECT_FALSE(run.undone);
    }

    // Without a number the latest run is undone, so run 2 gets the mark and run 1 must stay
    // without it.
    undoRun(files, runs);
    const std::optional<RunRecord> last = lastRun(files, runs);
    ASSERT_TRUE(last);
    EXPECT_EQ(2, last->number);
    EXPECT_TRUE(last->undone);
    EXPECT_FALSE(listRuns(files, runs)[0].undone);
}

TEST_F(run_history, keeps_the_twenty_latest_runs) {
    for (int i = 1; i <= 22; ++i)
        ASSERT_EQ(i, runReplacingOne("a.htm", 10, {}));
    // With the default limits, 22 runs push out 1 and 2. Numbers are not handed out again: the
    // twenty left are 3 to 22.
    std::vector<int> expected;
    for (int i = 3; i <= 22; ++i)
        expected.push_back(i);
    EXPECT_EQ(expected, numbersListed());
}

// What a journal that leaves its upkeep elsewhere pushes out is told before it goes, by count
// and by size, as the prune counts it.
TEST_F(run_history, runs_beyond_the_limits_are_told_as_the_prune_counts_them) {
    const auto runOnce = [&](const std::string& name, std::size_t size) {
        writeFile(site / name, std::string(size, 'x'));
        StoredRunJournal journal(files, runs, description());
        journal.pruneElsewhere();
        replacePage(journal, site / name, "y");
        journal.finish();
    };
    for (int i = 1; i <= 3; ++i)
        runOnce("a.htm", 10);
    const auto runsDirectory = openRunsDirectory(files, runs, Missing::Leave);
    ASSERT_TRUE(runsDirectory);
    // Three small runs are within a limit of 3 and beyond a limit of 2. The size limit of 2^40
    // bytes is far out of reach, so only the count decides.
    EXPECT_FALSE(runsBeyondLimits(files, *runsDirectory, {3, 1ULL << 40}));
    EXPECT_TRUE(runsBeyondLimits(files, *runsDirectory, {2, 1ULL << 40}));
    runOnce("big.htm", 100'000);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), numbersListed()) << "nothing went by itself";
    // Run 4 keeps 100,000 bytes and the others 10 each: with their records that is under 120,000
    // but over 90,000.
    EXPECT_FALSE(runsBeyondLimits(files, *runsDirectory, {20, 120'000}));
    EXPECT_TRUE(runsBeyondLimits(files, *runsDirectory, {20, 90'000}));
    pruneRuns(files, *runsDirectory, {20, 90'000});
    EXPECT_EQ(std::vector<int>{4}, numbersListed());
    // Run 4 alone is still larger than 90,000 bytes, but the latest run is not dropped, so nothing
    // is left to prune and the answer is no.
    EXPECT_FALSE(runsBeyondLimits(files, *runsDirectory, {20, 90'000}));
}

// Dropping the oldest run frees its originals, which would compete with the run's own
// writes: it waits for the run to be over, and is over when the journal is gone.
TEST_F(run_history, the_runs_pushed_out_go_once_the_run_is_over) {
    ASSERT_EQ(1, runReplacingOne("a.htm", 10, {1, 1ULL << 40}));
    {
        writeFile(site / "b.htm", "x");
        StoredRunJournal journal(files, runs, description(), {1, 1ULL << 40});
        replacePage(journal, site / "b.htm", "y");
        replacePage(journal, site / "a.htm", "z");
        // Gives a removal that started too early the time to show itself.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_TRUE(fs::exists(fs::path(runs) / "1")) << "run 1 went while run 2 went on";
        journal.finish();
        // Once the run is finished the removal may be under way or done already; both are right,
        // so the check accepts either.
        EXPECT_TRUE(journal.upkeepGoesOn() || !fs::exists(fs::path(runs) / "1"));
    }
    EXPECT_EQ(std::vector<int>{2}, numbersListed());
}

TEST_F(run_history, older_runs_beyond_the_size_limit_go_but_the_latest_stays) {
    const std::size_t page = 100'000;
    const JournalLimits limits{20, 250'000};
    for (int i = 1; i <= 3; ++i)
        runReplacingOne("page" + std::to_string(i) + ".htm", page, limits);
    // As a run killed before it could record its size leaves it: its files are counted.
    fs::remove(fs::path(runs) / "3" / "size");
    runReplacingOne("page4.htm", page, limits);
    // 4 and 3 take some 200 kB with their manifests; 2 would pass 250 kB.
    EXPECT_EQ((std::vector<int>{3, 4}), numbersListed());
    // Larger than the whole limit by itself: runs 3 and 4 go, and run 5 stays as the latest.
    runReplacingOne("big.htm", 300'000, limits);
    EXPECT_EQ(std::vector<int>{5}, numbersListed());
    EXPECT_EQ(std::vector<std::string>{"5"}, [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(runs))
            names.push_back(entry.path().filename().string());
        return names;
    }());
}

TEST(state_paths, the_journal_lives_in_the_state_home) {
    struct Case {
        std::optional<std::string> stateHome;
        std::string expected;
    };
    // A slash at the end is not doubled. An unset, empty or relative XDG_STATE_HOME falls back to
    // .local/state under HOME.
    const std::vector<Case> cases = {
        {"/var/lib/someone/state", "/var/lib/someone/state/wendrix/runs"},
        {"/state/", "/state/wendrix/runs"},
        {std::nullopt, "/home/someone/.local/state/wendrix/runs"},
        {"", "/home/someone/.local/state/wendrix/runs"},
        {"relative/state", "/home/someone/.local/state/wendrix/runs"},
    };
    for (const Case& c : cases) {
        ScopedEnvironment environment("XDG_STATE_HOME", c.stateHome);
        environment.set("HOME", "/home/someone");
        EXPECT_EQ(c.expected, runsDirectory()) << c.stateHome.value_or("(unset)");
    }
}

} // namespace
} // namespace wendrix::testing
