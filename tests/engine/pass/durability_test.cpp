#include "RewritePassFixture.h"
#include "support/FaultyFileOps.h"
#include "wendrix/pass/PageBatch.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wendrix::testing {
namespace {

// Records the steps that matter for durability in one list, together with the end of the
// pass and its report: the copies written, the flushes, the renames.
class durability : public RewritePassFixture {
protected:
    durability() {
        state.reportWhenDone = true;
        files.before = [this](const SeamCall& call) {
            switch (call.call) {
            case Call::Write:
                return note("write");
            case Call::SyncFileSystem:
                return note("syncfs");
            case Call::SyncData:
                return note("fdatasync");
            case Call::Rename:
                return note(namedRenames ? "rename " + call.detail : "rename");
            case Call::SyncDirectory:
                return note("syncdir");
            default:
                return;
            }
        };
        observer.onEvent = [this](const std::string& event) {
            if (event.starts_with("end "))
                note("end");
        };
    }

    // Runs of the same step count as one, with their number; how many writes a copy takes
    // is no matter here.
    void note(const std::string& step) {
        if (!steps.empty() && steps.back().first == step)
            steps.back().second += step == "write" ? 0 : 1;
        else
            steps.emplace_back(step, 1);
    }
    std::vector<std::string> shownSteps() const {
        std::vector<std::string> shown;
        for (const auto& [step, count] : steps)
            shown.push_back(count == 1 ? step : step + " x" + std::to_string(count));
        return shown;
    }

    class NotingDialogs : public AgreeingDialogs {
    public:
        explicit NotingDialogs(durability& test) : test_(test) {}
        Answer messageBox(const std::string& text, Buttons buttons) override {
            test_.note("message");
            return AgreeingDialogs::messageBox(text, buttons);
        }

    private:
        durability& test_;
    };

    void addPages(int count) {
        for (int i = 0; i < count; ++i)
            writeFile(site / ("p" + std::to_string(100 + i) + ".htm"), "<p>old</p>\n");
    }

    FaultyFileOps files;
    bool namedRenames = true;
    std::vector<std::pair<std::string, int>> steps;
    NotingDialogs noting{*this};
};

// Every copy is on disk before it replaces its page; the directory is flushed once,
// after the renames and before the report.
TEST_F(durability, flushes_the_batch_before_any_rename) {
    addPages(3);

    runPass(files, noting);

    EXPECT_EQ(shownSteps(),
              (std::vector<std::string>{"write", "syncfs", "rename p100.htm", "rename p101.htm",
                                        "rename p102.htm", "syncdir", "end", "message"}));
    EXPECT_EQ(noting.shown, std::vector<std::string>{messages::passReport(3)});
}

TEST_F(durability, flushes_once_per_batch_of_pages) {
    namedRenames = false;
    state.threads = 1; // one page at a time, so that each batch's writes show where they fall
    addPages(static_cast<int>(pagesPerBatch) + 6);

    runPass(files, noting);

    const std::string full = "rename x" + std::to_string(pagesPerBatch);
    EXPECT_EQ(shownSteps(), (std::vector<std::string>{"write", "syncfs", full, "write", "syncfs",
                                                      "rename x6", "syncdir", "end", "message"}));
}

// Backups are part of the batch: on disk before a page is replaced, and on the pages'
// own file system (as here) with the same one flush.
TEST_F(durability, flushes_backups_with_the_copies) {
    state.keepBackup = true;
    addPages(2);

    runPass(files, noting);

    EXPECT_EQ(shownSteps(),
              (std::vector<std::string>{"write", "rename p100.htm.kopie", "write",
                                        "rename p101.htm.kopie", "syncfs", "rename p100.htm",
                                        "rename p101.htm", "syncdir", "end", "message"}));
}

// In a walk, each directory's flush of its copies puts the renames of the directories
// before it on disk too: only the last directory renamed is flushed on its own, once
// every pass has ended.
class durability_of_a_walk : public durability {
protected:
    durability_of_a_walk() {
        state.reportWhenDone = false;
        state.includeSubdirectories = true;
        state.depth = 1;
        for (const char* directory : {"a", "b", "c"}) {
            std::filesystem::create_directory(site / directory);
            writeFile(site / directory / "p.htm", "<p>old</p>\n");
        }
    }

    void runWalk() {
        withRun(files, noting, [&](RunContext& run) { RunFrom(state, run, site.str()); });
    }
};

TEST_F(durability_of_a_walk, flushes_the_last_directory_alone_after_every_pass) {
    runWalk();

    const std::vector<std::string> directory = {"write", "syncfs", "rename p.htm", "end"};
    std::vector<std::string> expected = {"end"}; // the start, which holds no page
    for (int i = 0; i < 3; ++i)
        expected.insert(expected.end(), directory.begin(), directory.end());
    expected.push_back("syncdir");
    EXPECT_EQ(shownSteps(), expected);
    EXPECT_EQ(files.callsOf(Call::SyncDirectory).size(), 1u);
    for (const char* name : {"a", "b", "c"})
        EXPECT_EQ(readFile(site / name / "p.htm"), "<p>new</p>\n") << name;
}

TEST_F(durability_of_a_walk, a_failed_flush_at_the_end_is_reported) {
    files.fail(Call::SyncDirectory, EIO, [](const SeamCall&) { return true; });

    runWalk();

    EXPECT_EQ(noting.shown, std::vector<std::string>{errorMessage(DeviceIoError, inSite("c"))});
    EXPECT_EQ(totals.failures, 1);
    EXPECT_EQ(readFile(site / "c" / "p.htm"), "<p>new</p>\n");
}

TEST_F(durability, pass_without_a_change_flushes_nothing) {
    writeFile(site / "page.htm", "nothing\n");

    runPass(files, noting);

    EXPECT_EQ(shownSteps(), std::vector<std::string>{"end"});
}

} // namespace
} // namespace wendrix::testing
