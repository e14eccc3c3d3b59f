// Directories and page links reached from the run's start: links are followed while they
// stay inside it, by the kernel's one step and by the descriptor walk it falls back to.
#include "support/FaultyFileOps.h"
#include "support/TempDir.h"
#include "wendrix/fs/RunStart.h"
#include "wendrix/seam/Messages.h"
#include "wendrix/seam/RunError.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

// How the system resolves beneath a directory: openat2, or no openat2 (an old kernel), or a
// filter that refuses the call (a container's seccomp), or a kernel that cannot vouch for a
// ".." while something is renamed anywhere on the system (it then says EAGAIN).
enum class Resolution { Kernel, NoOpenat2, Refused, Busy };

std::string nameOf(Resolution resolution) {
    switch (resolution) {
    case Resolution::Kernel:
        return "kernel";
    case Resolution::NoOpenat2:
        return "no_openat2";
    case Resolution::Refused:
        return "refused";
    case Resolution::Busy:
        return "busy";
    }
    // Reached only by a value that is none of the enumerators; the switch has no default, so a
    // compiler can warn when a new one is not handled.
    return {};
}

// site holds the tree; elsewhere lies beside it, outside every run from site.
class run_start : public ::testing::TestWithParam<Resolution> {
protected:
    run_start() {
        fs::create_directories(site / "a" / "b");
        fs::create_directories(elsewhere);
        writeFile(site / "a" / "page.htm", "in\n");
        writeFile(elsewhere / "page.htm", "out\n");
        // Absolute targets use the canonical path, so that a link on the way to the temporary
        // directory does not become part of them. canonical needs an existing path, hence the
        // directories are made first.
        const std::string real = fs::canonical(site).string();
        const std::string realOutside = fs::canonical(elsewhere).string();
        fs::create_directory_symlink("a", site / "lnk");
        fs::create_directory_symlink(real + "/a/b", site / "abs");
        // A relative target is read from the directory that holds the link, so this one leads from
        // site/a back to site/a, while "../elsewhere" in site leaves it.
        fs::create_directory_symlink("../a", site / "a" / "back");
        fs::create_directory_symlink("../elsewhere", site / "up");
        fs::create_directory_symlink(realOutside, site / "absout");
        // A link to itself: following it ends in an error and not in any file.
        fs::create_symlink("loop", site / "loop");
        fs::create_symlink("a/page.htm", site / "pagelink");
        fs::create_symlink(real + "/a/page.htm", site / "abspage");
        fs::create_symlink("../elsewhere/page.htm", site / "outpage");
        fs::create_symlink(realOutside + "/page.htm", site / "absoutpage");
        fs::create_symlink("pagelink", site / "chain");
        fs::create_symlink("lnk/page.htm", site / "throughdir");
        fs::create_symlink("a/.", site / "dot");
        // The fault answers every OpenDirectoryBeneath call and is set before a test makes its
        // RunStart. Kernel sets none, so there the system's own answer counts.
        if (GetParam() == Resolution::NoOpenat2)
            files.fail(Call::OpenDirectoryBeneath, ENOSYS, [](const SeamCall&) { return true; });
        if (GetParam() == Resolution::Refused)
            files.fail(Call::OpenDirectoryBeneath, EPERM, [](const SeamCall&) { return true; });
        if (GetParam() == Resolution::Busy)
            files.fail(Call::OpenDirectoryBeneath, EAGAIN, [](const SeamCall&) { return true; });
    }

    // stat follows links, so this is the device and inode of what the path finally reaches.
    // Directories are compared by identity because several paths lead to the same one.
    static FileIdentity identityOf(const fs::path& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        return {info.st_dev, info.st_ino};
    }
    FileIdentity identityOf(int fd) {
        FileStatus status;
        std::error_code ec;
        EXPECT_TRUE(files.status(fd, status, ec));
        return status.identity;
    }

    // Must stay ahead of site and elsewhere: members are initialised in the order they are
    // declared, and both paths are built from root.
    TempDir root;
    fs::path site = root / "site";
    fs::path elsewhere = root / "elsewhere";
    FaultyFileOps files;
};

struct DirectoryCase {
    const char* relative;
    const char* reaches; // below site; null when refused
    bool outside;        // refused as leading outside, rather than as an error
};

TEST_P(run_start, opens_a_directory_only_inside_the_start) {
    const RunStart start(files, site.string());
    // A ".." after a link counts from where the link leads: lnk is a, so in "lnk/../../elsewhere"
    // the first ".." gives site and the second leaves it. "a/b/../.." ends at site itself, which
    // is still inside. The last three rows fail without leading outside, so their message must not
    // say that they do.
    const DirectoryCase cases[] = {
        {"", ".", false},
        {"a/b", "a/b", false},
        {"lnk/b", "a/b", false},
        {"abs", "a/b", false},
        {"a/back/b", "a/b", false},
        {"a/b/../..", ".", false},
        {"up", nullptr, true},
        {"absout", nullptr, true},
        {"a/../..", nullptr, true},
        {"lnk/../../elsewhere", nullptr, true},
        {"loop", nullptr, false},
        {"missing", nullptr, false},
        {"a/page.htm", nullptr, false},
    };
    for (const DirectoryCase& c : cases) {
        // The prefix makes the shown path differ from the one opened, so the checks below prove
        // that the result and the message carry the shown one.
        const std::string shown = "shown/" + std::string(c.relative);
        try {
            const auto dir = start.openDirectory(c.relative, shown);
            // Has to end the test on failure, because the next line builds a path from reaches,
            // which must not be null.
            ASSERT_NE(c.reaches, nullptr) << c.relative << " was reached";
            EXPECT_EQ(identityOf(dir->fd()), identityOf(site / c.reaches)) << c.relative;
            EXPECT_EQ(dir->path(), shown);
        } catch (const RunFailure& failure) {
            EXPECT_EQ(c.reaches, nullptr) << c.relative << ": " << failure.error().message();
            const bool saysOutside =
                failure.error().message().find(messages::linkLeadsOutside()) != std::string::npos;
            EXPECT_EQ(saysOutside, c.outside) << c.relative << ": " << failure.error().message();
            EXPECT_NE(failure.error().message().find(shown), std::string::npos);
        }
    }
}

TEST_P(run_start, the_kernel_resolves_in_one_step_where_it_can) {
    const RunStart start(files, site.string());
    // Drops the calls recorded while the RunStart was made, so that only those of openDirectory
    // are judged.
    files.calls.clear();
    start.openDirectory("lnk/b", "lnk/b");
    // The walk opens directories with OpenDirectoryAt, so a single such call shows that the
    // one-step way was not enough.
    const bool walked = !files.callsOf(Call::OpenDirectoryAt).empty();
    EXPECT_EQ(walked, GetParam() != Resolution::Kernel);
}

struct LinkCase {
    const char* link;
    const char* directory; // below site, where the entry found lies; null when refused
    const char* name;
    const char* refusal; // the message's reason when refused
};

TEST_P(run_start, follows_a_page_link_to_an_entry_inside_the_start) {
    const RunStart start(files, site.string());
    // "chain" takes two links to reach the page, and "throughdir" passes a linked directory on its
    // way. "dot" leads to "a/.", which is the directory a and no page, so it is refused although
    // it stays inside.
    const LinkCase cases[] = {
        {"pagelink", "a", "page.htm", nullptr},
        {"abspage", "a", "page.htm", nullptr},
        {"chain", "a", "page.htm", nullptr},
        {"throughdir", "a", "page.htm", nullptr},
        {"outpage", nullptr, nullptr, messages::linkLeadsOutside()},
        {"absoutpage", nullptr, nullptr, messages::linkLeadsOutside()},
        {"dot", nullptr, nullptr, messages::notARegularFile()},
    };
    for (const LinkCase& c : cases) {
        try {
            const auto [dir, name] =
                start.followLink(*start.directory(), "", c.link, "shown/" + std::string(c.link));
            ASSERT_NE(c.directory, nullptr) << c.link << " was followed";
            EXPECT_EQ(identityOf(dir->fd()), identityOf(site / c.directory)) << c.link;
            EXPECT_EQ(name, c.name) << c.link;
        } catch (const RunFailure& failure) {
            // A null refusal marks a row that should have been followed; the test ends here, since
            // find must not be given a null pointer.
            ASSERT_NE(c.refusal, nullptr) << c.link << ": " << failure.error().message();
            EXPECT_NE(failure.error().message().find(c.refusal), std::string::npos)
                << c.link << ": " << failure.error().message();
        }
    }
}

// Runs each test above once for every Resolution, with the same expected results for the tables,
// so the fallback must agree with the kernel. The names become part of the test names, where
// GoogleTest takes only letters, digits and underscores, and must differ from one another.
INSTANTIATE_TEST_SUITE_P(resolutions, run_start,
                         ::testing::Values(Resolution::Kernel, Resolution::NoOpenat2,
                                           Resolution::Refused, Resolution::Busy),
                         [](const auto& info) { return nameOf(info.param); });

} // namespace
} // namespace wendrix::testing
