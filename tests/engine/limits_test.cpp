/*
 * Runs the engine against limits set by the operating system: a largest file size, a longest path
 * and a full TEMP. Each test sets up its limit, lets a run or a pass meet it, then reads the pages
 * back to see that each is either rewritten whole or left as it was. The file-size limit belongs
 * to a process, so that test works in a child and reports by exit code. The other two build what
 * they need in a helper object whose destructor takes it away again.
 */
#include "ExampleTree.h"
#include "SubdirectoryRunFixture.h"
#include "support/ChildProcess.h"

#include <climits>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

using limits = SubdirectoryRunFixture;

// A file-size limit makes the write fail, which is reported; it does not end the program,
// and the page stays whole.
TEST_F(limits, file_size_limit_fails_the_write_not_the_program) {
    state.includeSubdirectories = false;
    state.replaceText = "older, longer";
    const std::string page = repeatedLines("old", 10000); // 50 kB, rewritten 150 kB
    writeFile(site / "page.htm", page);

    // The limit would stay in force for later tests in this process, so it is set in a child. A
    // failed expectation in the child would not reach this process's results, which is why the
    // outcome comes back as an exit code.
    const ChildEnd end = runInChild([&] {
        std::signal(SIGXFSZ, SIG_DFL); // as a shell would start the program
        // The soft limit of 65536 bytes lies between the page's 50 kB and its rewritten 150 kB, so
        // the old size fits and writing the new text must fail part-way.
        const struct rlimit limit { 64 * 1024, RLIM_INFINITY };
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 3;
        AgreeingDialogs agreeing;
        withRun(posixFiles, agreeing, [&](RunContext& run) { RunFrom(state, run, site.str()); });
        const std::string start = std::to_string(FileTooLarge) + " File too large";
        return agreeing.shown.size() == 1 && agreeing.shown[0].starts_with(start) ? 0 : 1;
    });

    // A child killed by SIGXFSZ does not exit by itself, so this tells an ended program from a
    // wrong message.
    ASSERT_TRUE(end.exited) << end.describe();
    EXPECT_EQ(end.code, 0) << "1: not the one message expected, 3: no limit set";
    EXPECT_EQ(readFile(site / "page.htm"), page);
    EXPECT_EQ(namesIn(site.path()), std::vector<std::string>{"page.htm"});
}

// A tree deeper than the path limit, made and removed one directory at a time.
class DeepTree {
public:
    // Goes down by descriptor: each step names one component relative to the directory just
    // opened, so no call is given the whole path, which the system would refuse as too long. A
    // parent is closed once its child has been tried. A failed step leaves fd at -1, which ends
    // the loop and shows in bottom().
    DeepTree(const fs::path& base, int levels) : base_(base) {
        int fd = ::open(base.c_str(), O_RDONLY | O_DIRECTORY);
        for (int level = 0; fd >= 0 && level < levels; ++level) {
            ::mkdirat(fd, component.c_str(), 0755);
            const int next = ::openat(fd, component.c_str(), O_RDONLY | O_DIRECTORY);
            ::close(fd);
            fd = next;
        }
        bottom_ = fd;
    }
    ~DeepTree() {
        if (bottom_ >= 0)
            ::close(bottom_);
        const int fd = ::open(base_.c_str(), O_RDONLY | O_DIRECTORY);
        // Empties base but leaves base itself in place.
        removeBelow(fd);
        ::close(fd);
    }
    DeepTree(const DeepTree&) = delete;
    DeepTree& operator=(const DeepTree&) = delete;

    int bottom() const { return bottom_; }
    void writeAtBottom(const std::string& name, const std::string& bytes) const {
        const int fd = ::openat(bottom_, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::close(fd);
    }
    // Reads at most 4096 bytes in a single call, enough for the short page here. A file that
    // cannot be opened gives an empty string, just as an empty file does.
    std::string readAtBottom(const std::string& name) const {
        const int fd = ::openat(bottom_, name.c_str(), O_RDONLY);
        std::string bytes(4096, '\0');
        const ssize_t got = fd < 0 ? -1 : ::read(fd, bytes.data(), bytes.size());
        if (fd >= 0)
            ::close(fd);
        bytes.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
        return bytes;
    }

    // With its slash a component adds 201 bytes to the path, while 200 stays below the usual limit
    // of 255 bytes for one name.
    static inline const std::string component = std::string(200, 'd');

private:
    static void removeBelow(int dirFd) {
        // closedir also closes the descriptor its stream was given, so the stream gets a duplicate
        // and dirFd stays usable for the openat and unlinkat calls below.
        DIR* dir = ::fdopendir(::dup(dirFd));
        if (!dir)
            return;
        // The names are gathered and the stream closed before anything is removed, so readdir does
        // not walk a directory that is changing and no stream stays open during the recursion.
        std::vector<std::pair<std::string, bool>> entries;
        while (const dirent* entry = ::readdir(dir))
            if (std::string_view(entry->d_name) != "." && std::string_view(entry->d_name) != "..")
                entries.emplace_back(entry->d_name, entry->d_type == DT_DIR);
        ::closedir(dir);
        for (const auto& [name, isDirectory] : entries) {
            if (isDirectory) {
                const int child = ::openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY);
                // AT_REMOVEDIR removes only an empty directory, so the contents go first.
                removeBelow(child);
                ::close(child);
            }
            ::unlinkat(dirFd, name.c_str(), isDirectory ? AT_REMOVEDIR : 0);
        }
    }

    fs::path base_;
    int bottom_ = -1;
};

// Pages below the path limit are reached through the directories' descriptors.
TEST_F(limits, reaches_a_page_deeper_than_the_path_limit) {
    constexpr int levels = 25; // 25 names of 201 bytes: past PATH_MAX
    // 25 * 201 is 5025, against 4096 on Linux, even without the part of the path above the first
    // component.
    static_assert(levels * 201 > PATH_MAX);
    fs::create_directory(site / "top");
    const DeepTree tree(site / "top", levels);
    ASSERT_GE(tree.bottom(), 0) << "the deep tree could not be made";
    tree.writeAtBottom("page.htm", "old\n");
    // More than the 25 levels made, so the depth answered is not what ends the walk.
    answerDepth("30");

    runAction(site / "top");

    EXPECT_EQ(tree.readAtBottom("page.htm"), "new\n");
    // top itself and its 25 levels make 26 directories.
    EXPECT_EQ(state.directoryList.size(), static_cast<std::size_t>(levels) + 1);
    EXPECT_GT(state.directoryList.back().size(), static_cast<std::size_t>(PATH_MAX));
    EXPECT_EQ(totals.pagesChanged, 1);
    EXPECT_EQ(totals.failures, 0);
}

// A small file system of its own for TEMP, mounted for one test.
class SmallTmpfs {
public:
    SmallTmpfs(const fs::path& at, const char* size) : at_(at) {
        fs::create_directory(at);
        // A refused mount leaves mounted_ false; the test is then skipped and the destructor has
        // nothing to unmount.
        mounted_ =
            ::mount("tmpfs", at.c_str(), "tmpfs", 0, ("size=" + std::string(size)).c_str()) == 0;
    }
    ~SmallTmpfs() {
        if (mounted_)
            ::umount2(at_.c_str(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;
    bool mounted() const { return mounted_; }

private:
    fs::path at_;
    bool mounted_ = false;
};

// With &Copy on, a page whose backup does not fit stays as it was; the next page, whose
// backup fits, is saved.
TEST_F(limits, full_temp_leaves_the_page_without_a_backup_alone) {
    const fs::path small = temp / "small";
    const SmallTmpfs tmpfs(small, "64k");
    if (!tmpfs.mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs at " << small << " (mount needs root)";
    ScopedEnvironment tempHere{"TEMP", small.string()};
    state.includeSubdirectories = false;
    state.keepBackup = true;
    // The 10 characters of each line alone make 200000 bytes, about three times what the 64 KiB
    // file system holds.
    const std::string big = repeatedLines("<p>old</p>", 20000); // 280 kB
    writeFile(site / "big.htm", big);
    writeFile(site / "small.htm", "<p>old</p>\n");
    AgreeingDialogs agreeing;

    runPass(posixFiles, agreeing);

    EXPECT_EQ(readFile(site / "big.htm"), big);
    ASSERT_EQ(agreeing.shown.size(), 1u);
    EXPECT_TRUE(agreeing.shown[0].starts_with(std::to_string(DiskFull) + " " +
                                              messages::backupFailed(inSite("big.htm"))))
        << agreeing.shown[0];
    EXPECT_EQ(readFile(site / "small.htm"), "<p>new</p>\n");
    // A part of big.htm's backup left behind would show here, and would take up room the second
    // backup needs.
    EXPECT_EQ(namesIn(small), std::vector<std::string>{"small.htm.kopie"});
    EXPECT_EQ(namesIn(site.path()), (std::vector<std::string>{"big.htm", "small.htm"}));
}

} // namespace
} // namespace wendrix::testing
