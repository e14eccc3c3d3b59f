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

constexpr const char* capMessage = "Sorry, maximaal 32000 (sub)directory's...";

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

// One big tree of empty directories serves both tests. From its root, the first level is
// "wide" and "zz" and the second has more than 32000 entries; from "wide", the first level
// has 32005 entries, the first of which has two of its own. Made once for the suite, and
// only when one of its tests runs.
class directory_cap : public SubdirectoryRunFixture {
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
        SubdirectoryRunFixture::SetUp();
    }

    // Each empty directory takes a block of its own on most disks.
    static bool roomForBigTree() {
        struct statvfs disk {};
        const fs::path temp = fs::temp_directory_path();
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
    dialogs.expectMessage(capMessage, Buttons::Ok, Answer::Ok);

    runAction(start);

    ASSERT_EQ(state.directoryList.size(), 32002u);
    EXPECT_EQ(state.lastDirectoryIndex, 2);
    EXPECT_EQ(fs::path(state.directoryList[3]), start / "wide" / numbered(0));
    EXPECT_EQ(fs::path(state.directoryList.back()), start / "wide" / numbered(32001 - 3));
    const std::vector<std::string> expectedMoves{(start / "wide").string(), // collection
                                                 start.string(), (start / "wide").string(),
                                                 (start / "zz").string()}; // run
    EXPECT_EQ(dir1.pathsSet, expectedMoves);
}

// A first level is never cut; the second level stops at its first addition.
TEST_F(directory_cap, keeps_a_first_level_beyond_the_cap_whole) {
    answerDepth("2");
    const fs::path start = bigTree() / "wide";
    dialogs.expectMessage(capMessage, Buttons::Ok, Answer::Ok);

    runAction(start);

    ASSERT_EQ(state.directoryList.size(), 32006u);
    EXPECT_EQ(state.lastDirectoryIndex, 32005);
    EXPECT_EQ(fs::path(state.directoryList.back()), start / numbered(32004));
    ASSERT_EQ(dir1.pathsSet.size(), 1u + 32006u);
    EXPECT_EQ(fs::path(dir1.pathsSet.front()), start / numbered(0)) << "only the first parent";
    EXPECT_TRUE(
        std::equal(dir1.pathsSet.begin() + 1, dir1.pathsSet.end(), state.directoryList.begin()))
        << "the run covers the whole first level";
}

} // namespace
} // namespace wendrix::testing
