// A preview hears every occurrence with its place, writes nothing, and guards each page; a
// plan made from it replaces exactly the occurrences picked, touches no page left out, and
// leaves alone, in one message, each page that changed since.
#include "RewritePassFixture.h"
#include "support/BoxedRun.h"
#include "wendrix/seam/PlanMessages.h"

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

// Keeps what a preview told, and makes a plan of it.
class PreviewRecorder : public RunSink, public OccurrenceListener {
public:
    struct Seen {
        std::string file;
        std::string encoding;
        FoundOccurrence at; // its views cleared
        std::string line;   // as shown
        std::string shownNew;
        std::string old; // page bytes
    };

    OccurrenceListener* occurrences() override { return this; }
    using RunSink::pageBegins; // by index; the one below is the listener's
    void pageBegins(const std::string&, const std::string& file,
                    const std::string& encoding) override {
        file_ = file;
        encoding_ = encoding;
        plan.pages[file];
    }
    void occurrence(const FoundOccurrence& occurrence) override {
        Seen seen{file_,
                  encoding_,
                  occurrence,
                  std::string(occurrence.shownLine),
                  std::string(occurrence.shownNew),
                  std::string(occurrence.oldText)};
        seen.at.lineText = seen.at.oldText = seen.at.newText = seen.at.shownLine =
            seen.at.shownNew = {};
        found.push_back(seen);
        plan.pages[file_].picked.push_back(occurrence.number);
    }
    void pageEnds(const PageGuard& guard) override { plan.pages[file_].guard = guard; }
    // With ownPages, each page worked beside others is told to a recorder of its own.
    std::unique_ptr<OccurrenceListener> forOnePage() override {
        return ownPages ? std::make_unique<PreviewRecorder>() : nullptr;
    }
    void adopt(std::unique_ptr<OccurrenceListener> page) override {
        const auto& own = static_cast<const PreviewRecorder&>(*page);
        found.insert(found.end(), own.found.begin(), own.found.end());
        plan.pages.insert(own.plan.pages.begin(), own.plan.pages.end());
    }
    bool ownPages = false;

    // The plan with only the occurrences keep says yes to.
    RunPlan keeping(const std::function<bool(const Seen&)>& keep) const {
        RunPlan kept = plan;
        for (auto& [file, choice] : kept.pages)
            choice.picked.clear();
        for (const Seen& seen : found)
            if (keep(seen))
                kept.pages[seen.file].picked.push_back(seen.at.number);
        return kept;
    }

    std::vector<Seen> found;
    RunPlan plan;

private:
    std::string file_;
    std::string encoding_;
};

class PreviewPlanTest : public RewritePassFixture {
protected:
    PreviewPlanTest() {
        writeFile(site / "a.htm", "OLD and old\r\nnone\nx OLD\n");
        writeFile(site / "b.htm", "old");
        writeFile(site / "latin.htm", "<meta charset=\"windows-1252\">caf\xE9 OLD\n");
        writeFile(site / "plain.htm", "nothing here\n");
    }

    void preview() {
        state.dryRun = true;
        BoxedRun boxed(dialogs, pointers, recorder, posixFiles);
        RunContext& run = boxed.run;
        RunFrom(state, run, site.str());
        state.dryRun = false;
    }

    void apply(const RunPlan& plan) { apply(plan, dialogs); }
    void apply(const RunPlan& plan, Dialogs& answering) {
        BoxedRun boxed(answering, pointers, observer, posixFiles);
        RunContext& run = boxed.run;
        run.plan = &plan;
        RunFrom(state, run, site.str());
        totals = run.totals;
    }

    PreviewRecorder recorder;
};

TEST_F(PreviewPlanTest, PreviewTellsEachOccurrenceWithItsPlaceAndWritesNothing) {
    const auto inode = statusOf(site / "a.htm").st_ino;
    preview();
    struct Expected {
        const char* file;
        std::int64_t number, line;
        std::size_t column;
        const char* line_text;
        std::size_t shownColumn;
        const char* old;
        const char* encoding;
    };
    const std::vector<Expected> expected{
        {"a.htm", 0, 1, 0, "OLD and old", 0, "OLD", ""},
        {"a.htm", 1, 1, 8, "OLD and old", 8, "old", ""},
        {"a.htm", 2, 3, 2, "x OLD", 2, "OLD", ""},
        {"b.htm", 0, 1, 0, "old", 0, "old", ""},
        {"latin.htm", 0, 1, 34, "<meta charset=\"windows-1252\">caf\xC3\xA9 OLD", 35, "OLD",
         "windows-1252"},
    };
    ASSERT_EQ(recorder.found.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& seen = recorder.found[i];
        EXPECT_EQ(seen.file, expected[i].file);
        EXPECT_EQ(seen.at.number, expected[i].number);
        EXPECT_EQ(seen.at.line, expected[i].line);
        EXPECT_EQ(seen.at.column, expected[i].column);
        EXPECT_EQ(seen.line, expected[i].line_text);
        EXPECT_EQ(seen.at.shownColumn, expected[i].shownColumn);
        EXPECT_EQ(seen.at.shownSize, 3u);
        EXPECT_EQ(seen.old, expected[i].old);
        EXPECT_EQ(seen.shownNew, "new");
        EXPECT_EQ(seen.encoding, expected[i].encoding);
    }
    EXPECT_EQ(readFile(site / "a.htm"), "OLD and old\r\nnone\nx OLD\n");
    EXPECT_EQ(statusOf(site / "a.htm").st_ino, inode);
    // Every page read has a guard; the hash is of its bytes, so equal pages hash alike.
    ASSERT_EQ(recorder.plan.pages.count("plain.htm"), 1u);
    EXPECT_TRUE(recorder.plan.pages.at("plain.htm").picked.empty());
    EXPECT_EQ(recorder.plan.pages.at("a.htm").guard.size, 24u);
    EXPECT_EQ(recorder.plan.pages.at("a.htm").guard.identity.inode, inode);
    EXPECT_EQ(recorder.plan.pages.at("a.htm").guard.hash.size(), 32u);
    EXPECT_NE(recorder.plan.pages.at("a.htm").guard.hash,
              recorder.plan.pages.at("b.htm").guard.hash);
}

TEST_F(PreviewPlanTest, ApplyReplacesExactlyThePickedOccurrences) {
    preview();
    // The second of a.htm's first line and the Latin page's; b.htm is kept out of the plan.
    RunPlan plan = recorder.keeping([](const PreviewRecorder::Seen& seen) {
        return (seen.file == "a.htm" && seen.at.number == 1) || seen.file == "latin.htm";
    });
    plan.pages.erase("b.htm");
    const auto inodeB = statusOf(site / "b.htm").st_ino;
    apply(plan);
    EXPECT_EQ(readFile(site / "a.htm"), "OLD and new\r\nnone\nx OLD\n");
    EXPECT_EQ(readFile(site / "latin.htm"), "<meta charset=\"windows-1252\">caf\xE9 new\n");
    EXPECT_EQ(readFile(site / "b.htm"), "old");
    EXPECT_EQ(statusOf(site / "b.htm").st_ino, inodeB);
    EXPECT_EQ(totals.replacements, 2);
    EXPECT_EQ(totals.pagesChanged, 2);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(PreviewPlanTest, ApplyGoesTheSameWaySideBySide) {
    for (int i = 0; i < 12; ++i)
        writeFile(site / ("p" + std::to_string(i) + ".htm"), "OLD OLD OLD\n");
    preview();
    const RunPlan plan =
        recorder.keeping([](const PreviewRecorder::Seen& seen) { return seen.at.number != 1; });
    state.threads = 4;
    apply(plan);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(readFile(site / ("p" + std::to_string(i) + ".htm")), "new OLD new\n") << i;
    EXPECT_EQ(readFile(site / "a.htm"), "new and old\r\nnone\nx new\n");
}

// Pages worked side by side keep what they tell till their turn, or tell it to a listener
// of their own handed back then: the preview hears the same occurrences, texts and guards,
// in page order, as one page at a time.
TEST_F(PreviewPlanTest, PreviewTellsTheSameSideBySide) {
    for (int i = 0; i < 12; ++i)
        writeFile(site / ("p" + std::to_string(i) + ".htm"),
                  std::string(static_cast<std::size_t>(i), 'x') + " OLD old\nOLD\n\nold " +
                      std::to_string(i) + "\n");
    const auto heard = [&](std::size_t threads, bool ownPages) {
        state.threads = threads;
        recorder = PreviewRecorder{};
        recorder.ownPages = ownPages;
        preview();
        std::vector<std::string> told;
        for (const PreviewRecorder::Seen& seen : recorder.found)
            told.push_back(seen.file + ":" + std::to_string(seen.at.number) + ":" +
                           std::to_string(seen.at.line) + ":" + std::to_string(seen.at.column) +
                           ":" + seen.line + ":" + std::to_string(seen.at.shownColumn) + ":" +
                           seen.old + ":" + seen.shownNew + ":" + seen.encoding);
        for (const auto& [file, choice] : recorder.plan.pages)
            told.push_back(file + " " + choice.guard.hash + " " +
                           std::to_string(choice.guard.size));
        return told;
    };
    const std::vector<std::string> alone = heard(1, false);
    ASSERT_EQ(alone.size(), 5u + 12u * 4u + 16u);
    EXPECT_EQ(heard(4, false), alone) << "told in page order";
    EXPECT_EQ(heard(4, true), alone) << "told to a listener of each page's own";
}

// Each way a page may change between the preview and the apply; the page is left as the
// change made it, the others are done, and one message lists it.
TEST_F(PreviewPlanTest, PageChangedSinceThePreviewIsLeftAloneAndListedOnce) {
    struct Change {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const std::vector<Change> changes{
        {"edited, another size", [](const fs::path& page) { writeFile(page, "old old\n"); }},
        {"edited, same size and time",
         [](const fs::path& page) {
             struct stat before = statusOf(page);
             writeFile(page, "OLD and olD\r\nnone\nx OLD\n");
             const timespec times[2] = {before.st_atim, before.st_mtim};
             ASSERT_EQ(::utimensat(AT_FDCWD, page.c_str(), times, 0), 0);
         }},
        {"replaced by another file",
         [](const fs::path& page) {
             const std::string bytes = readFile(page);
             fs::remove(page);
             writeFile(page, bytes);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        writeFile(site / "a.htm", "OLD and old\r\nnone\nx OLD\n");
        writeFile(site / "b.htm", "old");
        recorder.found.clear();
        recorder.plan = RunPlan();
        preview();
        change.make(site / "a.htm");
        const std::string changed = readFile(site / "a.htm");
        AgreeingDialogs told;
        apply(recorder.plan, told);
        EXPECT_EQ(readFile(site / "a.htm"), changed);
        EXPECT_EQ(readFile(site / "b.htm"), "new");
        EXPECT_EQ(told.shown,
                  std::vector<std::string>{messages::changedSincePreview({inSite("a.htm")})});
    }
}

// A page gone since the preview is no longer the page that was picked from: it is listed
// with the changed ones.
TEST_F(PreviewPlanTest, PageGoneSinceThePreviewIsListed) {
    preview();
    fs::remove(site / "a.htm");
    AgreeingDialogs told;
    apply(recorder.plan, told);
    EXPECT_FALSE(fs::exists(site / "a.htm"));
    EXPECT_EQ(readFile(site / "b.htm"), "new");
    EXPECT_EQ(told.shown,
              std::vector<std::string>{messages::changedSincePreview({inSite("a.htm")})});
}

} // namespace
} // namespace wendrix::testing
