// The journal keeps how a run matched its texts, and still lists and undoes runs whose
// manifest was written before it did.

#include "JournalFixture.h"
#include "support/BoxedRun.h"
#include "wendrix/journal/JournalManifest.h"
#include "wendrix/journal/RunFolders.h"
#include "wendrix/journal/RunHistory.h"
#include "wendrix/journal/UndoRun.h"

#include <gtest/gtest.h>

namespace wendrix::testing {
namespace {

// The length counts bytes and comes first, so the content needs no escaping: "run" becomes 3:run,
// with the comma as part of the result.
std::string netstring(std::string_view bytes) {
    return std::to_string(bytes.size()) + ":" + std::string(bytes) + ",";
}

// The manifest's first line and header as the journal wrote them before runs kept their mode.
std::string headerWithoutMode(const JournalHeader& header) {
    const RunDescription& run = header.description;
    // The order of the fields is the format; a start time of 1766000000 gives 3:run,10:1766000000,
    // and then the three texts.
    const std::string fields = netstring("run") + netstring(std::to_string(header.startedAt)) +
                               netstring(run.startDirectory) + netstring(run.searchText) +
                               netstring(run.replaceText);
    // The hash covers the joined fields alone, before they are wrapped in a length of their own,
    // and must be taken over exactly the bytes that are written.
    ContentHash check;
    check.update(fields);
    return "wendrix run journal 1\n" + netstring(fields) + check.hex() + "\n";
}

TEST(journal_manifest, keeps_the_mode_of_each_kind_of_run) {
    // The first is the default mode, and only the last names an origin for its pairs, so empty and
    // filled values both make the trip.
    const std::vector<MatchMode> modes{{},
                                       {{true, false, false}, "", 0},
                                       {{false, true, true}, "", 0},
                                       {{true, true, false}, "redirects.tsv", 500}};
    for (const MatchMode& mode : modes) {
        JournalHeader header{1766000000, {"/srv/www", "a", "b", mode}};
        const std::optional<Manifest> manifest = parseManifest(manifestStart(header));
        ASSERT_TRUE(manifest);
        EXPECT_TRUE(manifest->header.description.mode == mode) << mode.pairsOrigin;
        EXPECT_EQ(manifest->header.description.replaceText, "b");
    }
}

class journal_mode : public JournalFixture {
protected:
    // A journalled run of patterns over site; the run's number.
    std::optional<int> runPatterns(const std::string& search, const std::string& replace) {
        // The mode is set only in this state; the description given to the journal below leaves it
        // out. What the listing shows must therefore have reached the journal through the run
        // itself.
        MainState state;
        state.searchText = search;
        state.replaceText = replace;
        state.regex = true;
        state.wholeWords = true;
        BoxedRun boxed(dialogs, pointers, observer, files);
        RunContext& run = boxed.run;
        StoredRunJournal journal(files, runs, {site.string(), search, replace});
        // Has to be set before RunFrom, so that the run writes to this journal.
        run.journal = &journal;
        RunFrom(state, run, site.string());
        journal.finish();
        return journal.number();
    }
};

TEST_F(journal_mode, a_run_of_patterns_is_listed_as_one) {
    writeFile(site / "a.htm", "cat concat\n");
    ASSERT_TRUE(runPatterns("c(a)t", "d$1g"));
    // The pattern also fits inside "concat", but whole words rule that out. In "cat" the group
    // holds "a", so d$1g gives "dag".
    EXPECT_EQ(readFile(site / "a.htm"), "dag concat\n");
    const std::vector<RunRecord> listed = listRuns(files, runs);
    ASSERT_EQ(listed.size(), 1u);
    const MatchMode& mode = listed[0].description.mode;
    EXPECT_TRUE(mode.regex);
    EXPECT_TRUE(mode.wholeWords);
    EXPECT_FALSE(mode.caseSensitive);
    EXPECT_TRUE(mode.pairsOrigin.empty());
}

TEST_F(journal_mode, a_run_journalled_before_modes_still_lists_and_undoes) {
    writeFile(site / "a.htm", "OLD text\n");
    const std::optional<int> number = runPass("OLD", "new");
    ASSERT_TRUE(number);
    // The same run, its header as the earlier journal wrote it.
    const std::filesystem::path manifestPath =
        std::filesystem::path(runs) / std::to_string(*number) / manifestName;
    const std::string bytes = readFile(manifestPath);
    const std::optional<Manifest> manifest = parseManifest(bytes);
    ASSERT_TRUE(manifest);
    const std::string current = manifestStart(manifest->header);
    // Makes sure that the rebuilt header is exactly how the file begins. Otherwise the cut at its
    // length below could fall inside a record.
    ASSERT_TRUE(bytes.starts_with(current));
    // Swaps the header only; the records after it stay byte for byte, so the page can still be
    // counted and undone.
    writeFile(manifestPath, headerWithoutMode(manifest->header) + bytes.substr(current.size()));

    const std::vector<RunRecord> listed = listRuns(files, runs);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].description.searchText, "OLD");
    // A header without a mode must read as the default one, not as a damaged manifest.
    EXPECT_TRUE(listed[0].description.mode == MatchMode{});
    EXPECT_EQ(listed[0].pages, 1);

    EXPECT_EQ(undoRun(files, runs).status, UndoStatus::Undone);
    EXPECT_EQ(readFile(site / "a.htm"), "OLD text\n");
}

} // namespace
} // namespace wendrix::testing
