// Pages worked side by side give what one page at a time gives: the same bytes, the same
// messages in the same order, the same events, counts and journal, the same stop.
#include "SubdirectoryRunFixture.h"
#include "support/BoxedRun.h"
#include "support/FaultyFileOps.h"
#include "support/ScopedEnvironment.h"
#include "wendrix/fs/RandomNames.h"
#include "wendrix/journal/JournalFolders.h"
#include "wendrix/journal/RunHistory.h"
#include "wendrix/journal/StoredRunJournal.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

// Everything a run leaves that a user or a later undo can see, with paths below the site.
struct Seen {
    std::map<std::string, std::string> files; // every file of the site, links as "-> target"
    std::vector<std::string> messages;
    std::vector<std::string> events;
    std::int64_t replacements = 0, pagesChanged = 0, failures = 0;
    bool stopped = false;
    std::vector<std::string> journalPages; // the pages' records, in their order
    std::size_t originalsInJournal = 0;    // the files the run's folder keeps them in
    std::map<std::string, std::string> backups;
    std::set<std::string> copiesMadeByTheRunsThread; // the pages they are for
    bool copiesMadeElsewhere = false;                // by workers
};

// A call that fails for the pages whose calls name part.
struct Fault {
    Call call;
    int error;
    const char* part;
};

// A tree of a test, made afresh in any directory.
struct TreeCase {
    const char* name;
    friend void PrintTo(const TreeCase& c, std::ostream* out) { *out << c.name; }
    std::function<void(const fs::path&)> make;
    bool subdirectories = false;
    std::optional<std::size_t> stopAfter;
    std::optional<Fault> fault;
    bool shared = true; // false: a directory of one page is worked alone
    // Worked by the run's own thread all the same: links, followed in page order.
    std::set<std::string> workedInTurn = {};
    bool keepBackup = false;
};

std::string text(int lines, int every) {
    std::string page;
    for (int i = 0; i < lines; ++i)
        page += i % every == 0 ? "<a href=\"http://OLD/\">old</a>\r\n" : "plain text line\r\n";
    return page;
}

void manySmall(const fs::path& site) {
    for (int i = 0; i < 300; ++i)
        writeFile(site / ('p' + std::to_string(1000 + i) + ".htm"), text(20 + i % 7, 1 + i % 5));
}

void mixed(const fs::path& site) {
    manySmall(site);
    writeFile(site / "big.htm", text(60000, 3)); // past the stream buffer many times over
    writeFile(site / "latin.htm", "<meta charset=\"windows-1252\">caf\xE9 old\n");
    writeFile(site / "sjis.htm", "<meta charset=\"shift_jis\">\x83\x5C old \\ old\n");
    writeFile(site / "nothing.htm", "no occurrence\n");
    fs::create_symlink("p1003.htm", site / "alink.htm");
    fs::create_symlink("../elsewhere.htm", site / "out.htm");
    writeFile(site / "sub" / "q.htm", "old\n");
    fs::create_hard_link(site / "p1010.htm", site / "sub" / "hard.htm");
}

// The pages the run's records name, and how many originals its folder holds: an original
// kept ahead of its page's turn and then not wanted must not stay behind.
void readJournal(FileOps& files, const std::string& runs, const fs::path& tree, Seen& result) {
    const std::vector<RunRecord> records = listRuns(files, runs);
    ASSERT_EQ(1U, records.size());
    const auto runsDirectory = openRunsDirectory(files, runs, Missing::Leave);
    const std::optional<StoredRun> run = openRun(files, *runsDirectory, records[0].number);
    ASSERT_TRUE(run);
    for (const JournalPage& page : run->manifest.pages)
        result.journalPages.push_back(
            fs::path(page.path).lexically_relative(fs::canonical(tree)).string());
    for (const auto& entry :
         fs::directory_iterator(fs::path(runs) / std::to_string(records[0].number)))
        if (entry.path().filename().string().starts_with("page-"))
            ++result.originalsInJournal;
}

class side_by_side : public SubdirectoryRunFixture, public ::testing::WithParamInterface<TreeCase> {
protected:
    Seen runWith(std::size_t threads) {
        const TreeCase& c = GetParam();
        TempDir root;
        const fs::path tree = root / "site";
        fs::create_directories(tree);
        c.make(tree);
        MainState run = state;
        run.searchText = "old";
        run.replaceText = "NEW";
        run.threads = threads;
        run.includeSubdirectories = c.subdirectories;
        run.depth = 1;
        run.reportWhenDone = true;
        run.keepBackup = c.keepBackup;
        TempDir backups;
        const ScopedEnvironment tempVariable{"TEMP", backups.str()};
        FaultyFileOps files;
        Seen result;
        const std::thread::id runsThread = std::this_thread::get_id();
        files.before = [&](const SeamCall& call) {
            // A page's copy: its prefix, or the whole name where the journal names it first.
            const std::size_t suffix = call.name.find(".htm.");
            if (call.call != Call::CreateUnique || suffix == std::string::npos ||
                call.name.size() > suffix + 5 + randomSuffixLength)
                return;
            if (std::this_thread::get_id() == runsThread)
                result.copiesMadeByTheRunsThread.insert(call.name.substr(1, suffix + 3));
            else
                result.copiesMadeElsewhere = true;
        };
        if (c.fault)
            files.fail(c.fault->call, c.fault->error, FaultyFileOps::holding(c.fault->part));
        AgreeingDialogs answers;
        RecordingObserver seen;
        seen.base = tree.string();
        seen.stopAfter = c.stopAfter;
        // The journal's own folders are made in a state home of the test's: the one above
        // runs/ is refused when it is TMPDIR itself, open to others.
        TempDir state;
        const std::string runs = (state / "wendrix" / "runs").string();
        StoredRunJournal journal(files, runs, {tree.string(), "old", "NEW"});
        {
            BoxedRun boxed_context(answers, pointers, seen, files);
            RunContext& context = boxed_context.run;
            context.journal = &journal;
            if (c.subdirectories) {
                CollectDirectories(run, context, tree.string());
                RunDirectories(run, context);
            } else {
                RewriteFiles(run, context, tree.string());
            }
            journal.finish();
            result.replacements = context.totals.replacements;
            result.pagesChanged = context.totals.pagesChanged;
            result.failures = context.totals.failures;
            result.stopped = context.totals.stopped;
        }
        for (const auto& entry : fs::recursive_directory_iterator(tree)) {
            const std::string name = entry.path().lexically_relative(tree).string();
            if (entry.is_symlink())
                result.files[name] = "-> " + fs::read_symlink(entry.path()).string();
            else if (entry.is_regular_file())
                result.files[name] = readFile(entry.path());
        }
        for (std::string message : answers.shown) {
            for (const auto& [path, shown] :
                 {std::pair{tree.string(), "SITE"}, std::pair{backups.str(), "TEMP"}})
                for (std::size_t at; (at = message.find(path)) != std::string::npos;)
                    message.replace(at, path.size(), shown);
            result.messages.push_back(message);
        }
        result.events = seen.events;
        for (const auto& entry : fs::directory_iterator(backups.path()))
            if (entry.is_regular_file())
                result.backups[entry.path().filename().string()] = readFile(entry.path());
        readJournal(files, runs, tree, result);
        return result;
    }
};

TEST_P(side_by_side, gives_what_one_page_at_a_time_gives) {
    const Seen alone = runWith(1);
    const Seen together = runWith(4);
    EXPECT_EQ(together.files, alone.files);
    EXPECT_EQ(together.messages, alone.messages);
    EXPECT_EQ(together.events, alone.events);
    EXPECT_EQ(together.replacements, alone.replacements);
    EXPECT_EQ(together.pagesChanged, alone.pagesChanged);
    EXPECT_EQ(together.failures, alone.failures);
    EXPECT_EQ(together.stopped, alone.stopped);
    EXPECT_EQ(together.journalPages, alone.journalPages);
    EXPECT_EQ(together.originalsInJournal, together.journalPages.size());
    EXPECT_EQ(alone.originalsInJournal, alone.journalPages.size());
    EXPECT_EQ(together.backups, alone.backups);
    EXPECT_GT(alone.replacements, 0) << "the tree has work in it";
    EXPECT_FALSE(alone.copiesMadeElsewhere);
    EXPECT_EQ(together.copiesMadeElsewhere, GetParam().shared) << "the workers made the copies";
    if (GetParam().shared)
        EXPECT_EQ(together.copiesMadeByTheRunsThread, GetParam().workedInTurn);
    else
        EXPECT_EQ(together.copiesMadeByTheRunsThread, alone.copiesMadeByTheRunsThread);
}

INSTANTIATE_TEST_SUITE_P(
    trees, side_by_side,
    ::testing::Values(
        TreeCase{"many_small_pages", manySmall, false, std::nullopt, std::nullopt},
        TreeCase{"one_large_page",
                 [](const fs::path& site) { writeFile(site / "big.htm", text(200000, 2)); }, false,
                 std::nullopt, std::nullopt, false},
        TreeCase{"mixed_encodings_and_links",
                 mixed,
                 true,
                 std::nullopt,
                 std::nullopt,
                 true,
                 {"p1003.htm"}},
        // Its copy cannot be written: the disk is full.
        TreeCase{"a_failure_in_the_middle_of_a_batch", manySmall, false, std::nullopt,
                 Fault{Call::Write, ENOSPC, "p1150.htm"}},
        TreeCase{"a_stop", manySmall, false, std::size_t{120}, std::nullopt},
        // The page is not replaced, and its original, kept ahead, goes from the journal.
        TreeCase{"a_backup_that_cannot_be_made",
                 manySmall,
                 false,
                 std::nullopt,
                 Fault{Call::CreateUnique, ENOSPC, "p1150.htm.kopie"},
                 true,
                 {},
                 true},
        // Kept by a copy of its bytes instead, in its turn.
        TreeCase{"a_link_into_the_journal_refused", manySmall, false, std::nullopt,
                 Fault{Call::Link, EMLINK, "p1150.htm"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Pages waiting for their turn may each hold their own descriptor (for the backup) and
// their copy's: however far the workers run ahead, the run stays within its limit.
class pages_ahead : public RewritePassFixture {};

TEST_F(pages_ahead, stay_within_the_limit_of_open_descriptors) {
    for (int i = 0; i < 400; ++i)
        writeFile(site / ("p" + std::to_string(1000 + i) + ".htm"), "OLD\n");
    rlimit before{};
    ASSERT_EQ(0, ::getrlimit(RLIMIT_NOFILE, &before));
    rlimit narrow = before;
    narrow.rlim_cur = std::min<rlim_t>(before.rlim_cur, 300);
    ASSERT_EQ(0, ::setrlimit(RLIMIT_NOFILE, &narrow));
    state.threads = 8;
    state.keepBackup = true;
    // The first page's turn lasts until the workers could have opened every page.
    FaultyFileOps files;
    files.before = [](const SeamCall& call) {
        if (call.call == Call::CreateUnique &&
            call.name.find("p1000.htm.kopie") != std::string::npos)
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
    };
    runPass(files);
    ::setrlimit(RLIMIT_NOFILE, &before);
    EXPECT_EQ(0, totals.failures) << (dialogs.shown().empty() ? "" : dialogs.shown().front());
    EXPECT_EQ(400, totals.pagesChanged);
    EXPECT_EQ("new\n", readFile(site / "p1399.htm"));
    EXPECT_EQ("OLD\n", readFile(temp / "p1399.htm.kopie"));
}

// Beside other workers each copy is sent on its way to disk as soon as it is complete, so
// that the batch's one flush has little left to write; a run of one page at a time would
// wait for each, and leaves it all to the flush.
TEST_F(pages_ahead, send_their_copies_to_disk_before_the_batchs_flush) {
    for (int i = 0; i < 60; ++i)
        writeFile(site / ("p" + std::to_string(1000 + i) + ".htm"), "OLD\n");
    for (const std::size_t threads : {std::size_t{1}, std::size_t{4}}) {
        SCOPED_TRACE(threads);
        state.searchText = threads == 1 ? "OLD" : "new";
        state.replaceText = threads == 1 ? "new" : "OLD";
        state.threads = threads;
        FaultyFileOps files;
        std::set<std::string> sentBeforeTheFlush;
        bool flushed = false;
        files.before = [&](const SeamCall& call) {
            flushed = flushed || call.call == Call::SyncFileSystem;
            if (call.call == Call::StartWriteback && !flushed)
                sentBeforeTheFlush.insert(call.name.substr(1, call.name.find(".htm.") + 3));
        };
        runPass(files);
        EXPECT_TRUE(flushed);
        EXPECT_EQ(threads == 1 ? 0u : 60u, sentBeforeTheFlush.size());
        EXPECT_EQ(threads == 1 ? "new\n" : "OLD\n", readFile(site / "p1059.htm"));
    }
}

} // namespace
} // namespace wendrix::testing
