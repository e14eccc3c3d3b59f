// Pages worked side by side give what one page at a time gives: the same bytes, the same
// messages in the same order, the same events, counts and journal, the same stop.
#include "SubdirectoryRunFixture.h"
#include "support/FaultyFileOps.h"
#include "wendrix/fs/RandomNames.h"
#include "wendrix/journal/StoredRunJournal.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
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
    // One entry for each run found in the store: its number of pages as text, not the names of the
    // pages.
    std::vector<std::string> journalPages;
    bool copiesMadeByTheRunsThread = false; // else by workers
    bool copiesMadeElsewhere = false;
};

// A tree of a test, made afresh in any directory.
struct TreeCase {
    const char* name;
    // GoogleTest finds this by argument-dependent lookup and prints the name instead of the bytes
    // of the object.
    friend void PrintTo(const TreeCase& c, std::ostream* out) { *out << c.name; }
    // Called once for each of the two runs of a case, so it must build the same tree both times or
    // the comparison means nothing.
    std::function<void(const fs::path&)> make;
    bool subdirectories = false;
    std::optional<std::size_t> stopAfter;
    const char* failingPage = nullptr; // its copy cannot be written: the disk is full
    bool shared = true;                // false: a directory of one page is worked alone
};

std::string text(int lines, int every) {
    std::string page;
    for (int i = 0; i < lines; ++i)
        page += i % every == 0 ? "<a href=\"http://OLD/\">old</a>\r\n" : "plain text line\r\n";
    return page;
}

// Counting from 1000 gives all names four digits, p1000 to p1299, so name order is number order.
// Neighbouring pages differ in length and in marked lines, so a result that lands on the wrong
// neighbour shows in the bytes.
void manySmall(const fs::path& site) {
    for (int i = 0; i < 300; ++i)
        writeFile(site / ('p' + std::to_string(1000 + i) + ".htm"), text(20 + i % 7, 1 + i % 5));
}

void mixed(const fs::path& site) {
    manySmall(site);
    writeFile(site / "big.htm", text(60000, 3)); // past the stream buffer many times over
    writeFile(site / "latin.htm", "<meta charset=\"windows-1252\">caf\xE9 old\n");
    // The byte pair 83 5C is one character in Shift_JIS whose second byte equals a backslash; a
    // real backslash follows later in the line.
    writeFile(site / "sjis.htm", "<meta charset=\"shift_jis\">\x83\x5C old \\ old\n");
    writeFile(site / "nothing.htm", "no occurrence\n");
    fs::create_symlink("p1003.htm", site / "alink.htm");
    // Leads to the directory that holds the site, where runWith makes no such file. The target is
    // relative, so its text is the same in both runs.
    fs::create_symlink("../elsewhere.htm", site / "out.htm");
    writeFile(site / "sub" / "q.htm", "old\n");
    // A second name for the file of p1010.htm. It has to follow the page written in sub, since a
    // hard link needs its directory to exist.
    fs::create_hard_link(site / "p1010.htm", site / "sub" / "hard.htm");
}

class side_by_side : public SubdirectoryRunFixture, public ::testing::WithParamInterface<TreeCase> {
protected:
    // Makes a fresh tree, does one complete run over it and gathers what the run left. The number
    // of threads is the one thing that differs between the two calls of a test, so a difference in
    // the results comes from there.
    Seen runWith(std::size_t threads) {
        const TreeCase& c = GetParam();
        TempDir root;
        const fs::path tree = root / "site";
        fs::create_directories(tree);
        c.make(tree);
        // A copy, so that the second run starts from the fixture's settings and not from what the
        // first one left in them.
        MainState run = state;
        run.searchText = "old";
        run.replaceText = "NEW";
        run.threads = threads;
        run.includeSubdirectories = c.subdirectories;
        run.depth = 1;
        run.reportWhenDone = true;
        FaultyFileOps files;
        Seen result;
        const std::thread::id runsThread = std::this_thread::get_id();
        // Called ahead of the file operations, on the thread that makes them, which is how the
        // test learns who made a copy. It must be in place before the run starts.
        files.before = [&](const SeamCall& call) {
            // A page's copy: its prefix, or the whole name where the journal names it first.
            const std::size_t suffix = call.name.find(".htm.");
            // The 5 is the length of ".htm.". For "big.htm." the suffix starts at 3, so names of
            // up to 8 characters plus the random part count as a page's copy and longer ones do
            // not.
            if (call.call == Call::CreateUnique && suffix != std::string::npos &&
                call.name.size() <= suffix + 5 + randomSuffixLength)
                (std::this_thread::get_id() == runsThread ? result.copiesMadeByTheRunsThread
                                                          : result.copiesMadeElsewhere) = true;
        };
        if (c.failingPage)
            files.fail(Call::Write, ENOSPC, FaultyFileOps::holding(c.failingPage));
        AgreeingDialogs answers;
        RecordingObserver seen;
        seen.base = tree.string();
        seen.stopAfter = c.stopAfter;
        // The journal has a directory of its own, so its files do not turn up among the files of
        // the site.
        TempDir runs;
        StoredRunJournal journal(files, runs.str(), {tree.string(), "old", "NEW"});
        {
            // The totals live in the context, so they are copied out before this block ends.
            RunContext context(answers, pointers, seen, files);
            context.journal = &journal;
            if (c.subdirectories) {
                // Collecting comes first: it fills the directory list in run that RunDirectories
                // then works through.
                CollectDirectories(run, context, tree.string());
                RunDirectories(run, context);
            } else {
                RewriteFiles(run, context, tree.string());
            }
            // The run is finished before listRuns reads the store further down.
            journal.finish();
            result.replacements = context.totals.replacements;
            result.pagesChanged = context.totals.pagesChanged;
            result.failures = context.totals.failures;
            result.stopped = context.totals.stopped;
        }
        // Directory order is unspecified here, but the map sorts by name, so two equal trees
        // compare equal.
        for (const auto& entry : fs::recursive_directory_iterator(tree)) {
            const std::string name = entry.path().lexically_relative(tree).string();
            // Links are tested first because is_regular_file follows them: alink.htm would
            // otherwise be recorded with the content of p1003.htm, and a link replaced by a plain
            // file could go unnoticed.
            if (entry.is_symlink())
                result.files[name] = "-> " + fs::read_symlink(entry.path()).string();
            else if (entry.is_regular_file())
                result.files[name] = readFile(entry.path());
        }
        for (std::string message : answers.shown) {
            // The two runs have different temporary directories, so each mention of the tree's
            // path becomes SITE, as in SITE/p1150.htm. The loop ends because the replacement does
            // not contain the path it replaces.
            for (std::size_t at; (at = message.find(tree.string())) != std::string::npos;)
                message.replace(at, tree.string().size(), "SITE");
            result.messages.push_back(message);
        }
        result.events = seen.events;
        for (const RunRecord& record : listRuns(files, runs.str()))
            result.journalPages.push_back(std::to_string(record.pages));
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
    // Two runs that did nothing would also agree, so this keeps the comparisons above from passing
    // on an idle run.
    EXPECT_GT(alone.replacements, 0) << "the tree has work in it";
    EXPECT_FALSE(alone.copiesMadeElsewhere);
    // With four threads the copies come from one side alone: from the workers where the case is
    // shared, from the run's own thread where a single page leaves nothing to share out.
    EXPECT_EQ(together.copiesMadeElsewhere, GetParam().shared) << "the workers made the copies";
    EXPECT_EQ(together.copiesMadeByTheRunsThread, !GetParam().shared);
}

// The mixed tree is the one case that walks subdirectories, as it has pages in sub. The failing
// page, p1150.htm, is number 150 of 300, with pages before and after it. The names become part of
// the test names, so they keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    trees, side_by_side,
    ::testing::Values(
        TreeCase{"many_small_pages", manySmall, false, std::nullopt, nullptr, true},
        TreeCase{"one_large_page",
                 [](const fs::path& site) { writeFile(site / "big.htm", text(200000, 2)); }, false,
                 std::nullopt, nullptr, false},
        TreeCase{"mixed_encodings_and_links", mixed, true, std::nullopt, nullptr, true},
        TreeCase{"a_failure_in_the_middle_of_a_batch", manySmall, false, std::nullopt, "p1150.htm",
                 true},
        TreeCase{"a_stop", manySmall, false, std::size_t{120}, nullptr, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wendrix::testing
