#include "SubdirectoryRunFixture.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/statvfs.h>
#include <vector>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

std::string numbered(int index) {
    char name[16];
    std::snprintf(name, sizeof name, "d%05d", index);
    return name;
}

void makeNumbered(const fs::path& parent, int count) {
    fs::create_directories(parent);
    for (int i = 0; i < count; ++i)
        fs::create_directory(parent / numbered(i));
}

// What the walk listed and worked, as the observer heard it.
class capped_walk : public SubdirectoryRunFixture {
protected:
    // The directories of the observer's events of one kind ("collect" or "pass"), as
    // paths; a run from start shows them relative to it.
    std::vector<fs::path> directoriesOf(const std::string& kind, const fs::path& start) const {
        std::vector<fs::path> directories;
        for (const std::string& event : observer.only({kind})) {
            const std::size_t from = kind.size() + 1;
            directories.push_back(start / event.substr(from, event.find(" [") - from));
        }
        return directories;
    }
    void collectFrom(const fs::path& start) { observer.base = start.string(); }
};

// The real cap, met by one big tree of empty directories: from its root, the first level is
// "wide" and "zz" and the second has more than 32000 entries; from "wide", the first level
// has 32005 entries, the first of which has two of its own. Made once for the suite, and
// only when one of its tests runs.
class directory_cap : public capped_walk {
protected:
    static void SetUpTestSuite() {
        if (!roomForBigTree())
            return;
        bigTree_ = std::make_unique<TempDir>();
        makeNumbered(*bigTree_ / "wide", 32005);
        makeNumbered(*bigTree_ / "wide" / numbered(0), 2);
        fs::create_directory(*bigTree_ / "zz");
    }
    static void TearDownTestSuite() { bigTree_.reset(); }
    void SetUp() override {
        if (!bigTree_)
            GTEST_SKIP() << "the temporary directory has no room for 32008 directories "
                            "(about 130 MB and 32008 inodes on ext4)";
        capped_walk::SetUp();
    }

    // Each empty directory takes a block of its own on most disks.
    static bool roomForBigTree() {
        struct statvfs disk {};
        const fs::path temp = temporaryRoot();
        if (statvfs(temp.c_str(), &disk) != 0)
            return true; // let the test say what goes wrong
        const auto freeBytes = static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize;
        const bool countsInodes = disk.f_files != 0; // tmpfs and btrfs may report none
        return freeBytes >= 400ull * 1024 * 1024 && (!countsInodes || disk.f_favail >= 40000);
    }
    static const fs::path& bigTree() { return bigTree_->path(); }

private:
    static inline std::unique_ptr<TempDir> bigTree_;
};

// Behind a first level of two, the second level grows the list to index 32001; the run
// then covers the start and the first level only.
TEST_F(directory_cap, stops_a_deeper_level_and_runs_the_complete_ones) {
    answerDepth("3");
    const fs::path& start = bigTree();
    collectFrom(start);
    dialogs.expectMessage(messages::capMessage(directoryCap), Buttons::Ok, Answer::Ok);

    runAction(start);

    ASSERT_EQ(state.directoryList.size(), 32002u);
    EXPECT_EQ(state.lastDirectoryIndex, 2);
    EXPECT_EQ(fs::path(state.directoryList[3]), start / "wide" / numbered(0));
    EXPECT_EQ(fs::path(state.directoryList.back()), start / "wide" / numbered(32001 - 3));
    EXPECT_EQ(directoriesOf("collect", start),
              (std::vector<fs::path>{start / ".", start / "wide"}));
    EXPECT_EQ(directoriesOf("pass", start),
              (std::vector<fs::path>{start / ".", start / "wide", start / "zz"}));
}

// A cap of five, so that the trees are small: the walk takes it from the run's context as
// it takes the real one.
class small_directory_cap : public capped_walk {
protected:
    static constexpr int cap = 5;
};

// A first level is never cut; the second level stops at its first addition.
TEST_F(small_directory_cap, keeps_a_first_level_beyond_the_cap_whole) {
    answerDepth("2");
    const fs::path start = site / "wide";
    makeNumbered(start, cap + 5);
    makeNumbered(start / numbered(0), 2);
    collectFrom(start);
    dialogs.expectMessage(messages::capMessage(cap), Buttons::Ok, Answer::Ok);

    runActionCappedAt(cap, start);

    ASSERT_EQ(state.directoryList.size(), cap + 6u);
    EXPECT_EQ(state.lastDirectoryIndex, cap + 5);
    EXPECT_EQ(fs::path(state.directoryList.back()), start / numbered(cap + 4));
    EXPECT_EQ(directoriesOf("collect", start),
              (std::vector<fs::path>{start / ".", start / numbered(0)}))
        << "only the first parent of the second level";
    const std::vector<fs::path> passes = directoriesOf("pass", start);
    ASSERT_EQ(passes.size(), cap + 6u) << "the run covers the whole first level";
    for (std::size_t i = 1; i < passes.size(); ++i)
        ASSERT_EQ(passes[i], fs::path(state.directoryList[i]));
}

} // namespace
} // namespace wendrix::testing
