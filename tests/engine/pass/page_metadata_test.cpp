#include "RewritePassFixture.h"
#include "support/ChildProcess.h"
#include "support/FaultyFileOps.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> attributeOf(const fs::path& path, const std::string& name) {
    const ssize_t size = ::lgetxattr(path.c_str(), name.c_str(), nullptr, 0);
    if (size < 0)
        return std::nullopt;
    std::string value(static_cast<std::size_t>(size), '\0');
    if (::lgetxattr(path.c_str(), name.c_str(), value.data(), value.size()) != size)
        return std::nullopt;
    return value;
}

bool commandWorks(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

const passwd* nobody() {
    return ::getpwnam("nobody");
}

// Makes this child of root's the user nobody for good, without a capability; or, where
// nobody could not reach folder (a TMPDIR closed to others), with the one of passing every
// folder (CAP_DAC_READ_SEARCH), which writes nothing and gives no file away. 0 when done,
// 3 when the user could not be changed, 4 when folder stays out of reach.
int becomeNobodyReaching(const fs::path& folder) {
    if (::prctl(PR_SET_KEEPCAPS, 1) != 0 ||
        ::setresgid(nobody()->pw_gid, nobody()->pw_gid, nobody()->pw_gid) != 0 ||
        ::setresuid(nobody()->pw_uid, nobody()->pw_uid, nobody()->pw_uid) != 0)
        return 3;
    const bool reached = ::access(folder.c_str(), X_OK) == 0; // as nobody alone
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct kept[_LINUX_CAPABILITY_U32S_3] = {};
    if (!reached) {
        kept[CAP_TO_INDEX(CAP_DAC_READ_SEARCH)].permitted = CAP_TO_MASK(CAP_DAC_READ_SEARCH);
        kept[CAP_TO_INDEX(CAP_DAC_READ_SEARCH)].effective = CAP_TO_MASK(CAP_DAC_READ_SEARCH);
    }
    if (::syscall(SYS_capset, &header, kept) != 0)
        return reached ? 3 : 4;
    return 0;
}

class page_metadata : public RewritePassFixture {
protected:
    static constexpr const char* original = "<p>old</p>\n";
    static constexpr const char* rewritten = "<p>new</p>\n";
    fs::path page() const { return site / "page.htm"; }
};

// How a test gives the page an attribute; false when this machine cannot.
struct AttributeCase {
    const char* name;
    friend void PrintTo(const AttributeCase& c, std::ostream* out) { *out << c.name; }
    const char* attribute;
    const char* setCommand; // run with the page's path after it; else setxattr
    bool needsRoot;
};

class kept_attribute : public page_metadata, public ::testing::WithParamInterface<AttributeCase> {};

// Every extended attribute goes with the page: its ACL, its own notes, what a security
// module keeps there.
TEST_P(kept_attribute, survives_the_rewrite) {
    const AttributeCase& c = GetParam();
    if (c.needsRoot && ::geteuid() != 0)
        GTEST_SKIP() << c.attribute << " attributes can be set by root only";
    writeFile(page(), original);
    ASSERT_EQ(::chmod(page().c_str(), 0640), 0);
    if (c.setCommand) {
        if (!commandWorks(std::string("command -v ") + c.setCommand))
            GTEST_SKIP() << c.setCommand << " is not installed";
        if (!commandWorks(std::string(c.setCommand) + " '" + page().string() + "'"))
            GTEST_SKIP() << "the file system of " << site.str() << " refuses " << c.setCommand;
    } else if (::setxattr(page().c_str(), c.attribute, "kept", 4, 0) != 0) {
        GTEST_SKIP() << "the file system of " << site.str() << " takes no " << c.attribute
                     << " attributes";
    }
    const std::optional<std::string> before = attributeOf(page(), c.attribute);
    ASSERT_TRUE(before) << c.attribute;
    const struct stat was = statusOf(page());

    runPass();

    EXPECT_EQ(readFile(page()), rewritten);
    EXPECT_NE(statusOf(page()).st_ino, was.st_ino) << "the page was not rewritten";
    EXPECT_EQ(attributeOf(page(), c.attribute), before) << c.attribute;
    EXPECT_EQ(statusOf(page()).st_mode, was.st_mode);
}

INSTANTIATE_TEST_SUITE_P(
    attributes, kept_attribute,
    ::testing::Values(AttributeCase{"acl", "system.posix_acl_access", "setfacl -m u:nobody:r",
                                    false},
                      AttributeCase{"user_attribute", "user.wendrix.note", nullptr, false},
                      AttributeCase{"trusted_attribute", "trusted.wendrix.label", nullptr, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(page_metadata, keeps_owner_and_group) {
    if (::geteuid() != 0 || !nobody())
        GTEST_SKIP() << "giving a page to another user needs root and a user nobody";
    writeFile(page(), original);
    ASSERT_EQ(::chown(page().c_str(), nobody()->pw_uid, nobody()->pw_gid), 0);
    ASSERT_EQ(::chmod(page().c_str(), 02640), 0);

    runPass();

    EXPECT_EQ(readFile(page()), rewritten);
    const struct stat now = statusOf(page());
    EXPECT_EQ(now.st_uid, nobody()->pw_uid);
    EXPECT_EQ(now.st_gid, nobody()->pw_gid);
    EXPECT_EQ(now.st_mode & 07777, 02640u) << "set-id bits survive the change of owner";
}

// Run by a user who may write the directory but not give a file to root, the page keeps
// its owner and group by staying as it was, and the message says why.
TEST_F(page_metadata, a_page_whose_owner_cannot_be_kept_stays_as_it_was) {
    if (::geteuid() != 0 || !nobody())
        GTEST_SKIP() << "running as another user on root's page needs root and a user nobody";
    writeFile(page(), original);
    ASSERT_EQ(::chmod(page().c_str(), 0666), 0);
    ASSERT_EQ(::chmod(site.path().c_str(), 0777), 0);
    ASSERT_EQ(::chmod(temp.path().c_str(), 0777), 0);
    const std::string expected =
        errorMessage(PermissionDenied, page().string()) + " (" + messages::ownerNotKept() + ")";

    const ChildEnd end = runInChild([&] {
        if (const int changed = becomeNobodyReaching(site.path()); changed != 0)
            return changed;
        AgreeingDialogs agreeing;
        withRun(posixFiles, agreeing,
                [&](RunContext& run) { RewriteFiles(state, run, site.str()); });
        if (agreeing.shown == std::vector<std::string>{expected})
            return 0;
        for (const std::string& shown : agreeing.shown)
            std::fprintf(stderr, "shown instead: %s\n", shown.c_str());
        return 1;
    });

    if (end.exited && end.code == 4)
        GTEST_SKIP() << "nobody cannot reach " << site.str() << " (TMPDIR is closed to others), "
                     << "and may not be given the capability to pass folders";
    EXPECT_TRUE(end.exited) << end.describe();
    EXPECT_EQ(end.code, 0) << "1: not the one message expected, 3: no change of user";
    EXPECT_EQ(readFile(page()), original);
    EXPECT_EQ(statusOf(page()).st_uid, 0u);
    EXPECT_EQ(namesIn(site.path()), std::vector<std::string>{"page.htm"}) << "no copy left";
}

// A page without a replacement is not touched at all: its inode, times (the access time
// too: it was only read to be searched) and hard links stay, and no backup takes the place
// of an older one.
TEST_F(page_metadata, page_without_replacement_stays_exactly_as_it_was) {
    state.keepBackup = true;
    writeFile(page(), "<p>nothing to change</p>\n");
    fs::create_hard_link(page(), site / "second-name.txt");
    writeFile(temp / "page.htm.kopie", "a useful older backup");
    // Long before its last change: a read would move it on, whatever relatime says.
    const timespec longAgo[2] = {{1'577'836'800, 0}, {0, UTIME_OMIT}};
    ASSERT_EQ(::utimensat(AT_FDCWD, page().c_str(), longAgo, 0), 0);
    const struct stat was = statusOf(page());
    FaultyFileOps files;

    runPass(files);

    const struct stat now = statusOf(page());
    EXPECT_EQ(now.st_atim.tv_sec, was.st_atim.tv_sec) << "reading it was taken for an access";
    EXPECT_EQ(now.st_ino, was.st_ino);
    EXPECT_EQ(now.st_nlink, 2u);
    EXPECT_EQ(now.st_mtim.tv_sec, was.st_mtim.tv_sec);
    EXPECT_EQ(now.st_mtim.tv_nsec, was.st_mtim.tv_nsec);
    EXPECT_EQ(now.st_ctim.tv_sec, was.st_ctim.tv_sec);
    EXPECT_EQ(now.st_ctim.tv_nsec, was.st_ctim.tv_nsec);
    EXPECT_EQ(readFile(temp / "page.htm.kopie"), "a useful older backup");
    EXPECT_TRUE(files.callsOf(Call::CreateUnique).empty());
    EXPECT_TRUE(files.callsOf(Call::Rename).empty());
    EXPECT_EQ(observer.only({"done"}), std::vector<std::string>{"done 0 0"});
}

// The copy is made beside the page under a hidden name of its own, readable by its maker
// only while it is written, and has the page's metadata before it takes its place.
TEST_F(page_metadata, copy_is_made_beside_the_page_and_private_while_written) {
    writeFile(page(), original);
    ASSERT_EQ(::chmod(page().c_str(), 0644), 0);
    FaultyFileOps files;
    std::vector<std::string> seen;
    files.before = [&](const SeamCall& call) {
        if (call.call == Call::Write || (call.call == Call::Rename && call.detail == "page.htm")) {
            struct stat copy {};
            const bool there = ::lstat((site / call.name).c_str(), &copy) == 0;
            const std::string state = call.name.substr(0, 10) +
                                      (there && S_ISREG(copy.st_mode) ? " " : " ?") +
                                      std::to_string(copy.st_mode & 07777);
            if (seen.empty() || seen.back() != state)
                seen.push_back(state);
        }
    };

    runPass(files);

    EXPECT_EQ(readFile(page()), rewritten);
    // Mode 0600 is 384, 0644 is 420.
    EXPECT_EQ(seen, (std::vector<std::string>{".page.htm. 384", ".page.htm. 420"}));
    const std::vector<SeamCall> created = files.callsOf(Call::CreateUnique);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].name, ".page.htm.");
    EXPECT_TRUE(namesIn(temp.path()).empty()) << "nothing of a page's copy goes to TEMP";
}

// TEMP may be open to everyone; a backup in it is its maker's alone, even of a page that
// everyone may read in a directory that no one else may enter.
TEST_F(page_metadata, backup_is_unreadable_to_other_users) {
    if (::geteuid() != 0 || !nobody())
        GTEST_SKIP() << "trying the backup as another user needs root and a user nobody";
    state.keepBackup = true;
    writeFile(page(), original);
    ASSERT_EQ(::chmod(page().c_str(), 0644), 0);
    ASSERT_EQ(::chmod(site.path().c_str(), 0700), 0);
    ASSERT_EQ(::chmod(temp.path().c_str(), 01777), 0);

    runPass();

    const fs::path backup = temp / "page.htm.kopie";
    ASSERT_EQ(readFile(backup), original);
    EXPECT_EQ(statusOf(backup).st_mode & 07777, 0600u);
    // TEMP is opened before the change of user: what refuses nobody must be the backup's
    // mode, not a TMPDIR above it that is closed to others.
    const int tempFd = ::open(temp.str().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(tempFd, 0);
    const ChildEnd end = runInChild([&] {
        if (::setresgid(nobody()->pw_gid, nobody()->pw_gid, nobody()->pw_gid) != 0 ||
            ::setresuid(nobody()->pw_uid, nobody()->pw_uid, nobody()->pw_uid) != 0)
            return 3;
        const int fd = ::openat(tempFd, backup.filename().c_str(), O_RDONLY);
        return fd >= 0 ? 1 : errno == EACCES ? 0 : 2;
    });
    ::close(tempFd);
    EXPECT_TRUE(end.exited) << end.describe();
    EXPECT_EQ(end.code, 0) << "1: nobody read the backup, 2: another error, 3: no change of user";
}

} // namespace
} // namespace wendrix::testing
