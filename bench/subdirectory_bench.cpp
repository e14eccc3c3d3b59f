/*
 * Times one replacement run over a generated tree of 32000 directories, two levels deep. The tree
 * is built once, outside the timed loop, and rewritten in place by every iteration. Each iteration
 * sets up its own state and run context, calls RunFrom on the tree's start directory and then
 * checks the directory index the run left in the state.
 */
#include "support/FakeWindow.h"
#include "support/TempDir.h"
#include "wendrix/fs/PosixFileOps.h"
#include "wendrix/seam/MainState.h"
#include "wendrix/seam/Questions.h"
#include "wendrix/seam/RunContext.h"
#include "wendrix/walk/Action.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace wendrix;

constexpr int firstLevel = 40;
constexpr int perParent = 799; // 40 + 40 * 799 = 32000 directories below the start

// Zero-padded to three digits: 7 gives "d007" and 798 gives "d798", so names sort in numeric
// order.
std::string numbered(int index) {
    char name[16];
    std::snprintf(name, sizeof name, "d%03d", index);
    return name;
}

// Made once per benchmark process; each first-level directory holds one page to rewrite.
class GeneratedTree {
public:
    GeneratedTree() {
        // The temp directory is a sibling of "tree", so it does not lie below the start and cannot
        // add to the directories counted.
        setenv("TEMP", (dir_ / "temp").c_str(), 1);
        fs::create_directory(dir_ / "temp");
        for (int i = 0; i < firstLevel; ++i) {
            const fs::path parent = dir_ / "tree" / numbered(i);
            fs::create_directories(parent);
            testing::writeFile(parent / "page.htm", "<a href=\"old\">old</a>\r\n");
            for (int j = 0; j < perParent; ++j)
                fs::create_directory(parent / numbered(j));
        }
    }
    std::string start() const { return (dir_ / "tree").string(); }

private:
    testing::TempDir dir_;
};

// Every box is taken as OK; the depth is set, not asked.
class SilentDialogs : public Dialogs, public Questions {
public:
    Reply ask(const Question& question) override { return askInBoxes(*this, question); }
    Answer messageBox(const std::string&, Buttons) override { return Answer::Ok; }
    std::optional<std::string> inputBox(const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

void BM_collect_and_run_32000_directories(benchmark::State& bench) {
    // Static, because the library may call this function several times while it settles the
    // iteration count; the later calls reuse the tree.
    static const GeneratedTree tree;
    PosixFileOps files;
    for (auto _ : bench) {
        MainState state;
        state.searchText = "OLD";
        state.replaceText = "old"; // the same again, so that every run has the same work
        state.includeSubdirectories = true;
        // Two levels reach the whole tree: d000 is the first, d000/d000 the second.
        state.depth = 2;
        SilentDialogs dialogs;
        testing::RecordingPointers pointers;
        RunSink observer;
        RunContext run(dialogs, pointers, observer, files);
        RunFrom(state, run, tree.start());
        // 40 * (799 + 1) = 32000: each first-level directory counts itself and its 799 children.
        if (state.lastDirectoryIndex != firstLevel * (perParent + 1))
            bench.SkipWithError("the generated tree was not listed whole");
    }
}
// Measured by wall clock, since CPU time would leave out the waits on the file system.
BENCHMARK(BM_collect_and_run_32000_directories)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

} // namespace
