// The backups beside the pages, as sed -i.bak and perl -pi.bak keep them.
#include "CliFixtures.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

// Serves as both user and group in the chown calls below. Those calls need root, so each use sits
// behind a check of geteuid.
constexpr uid_t nobody = 65534;

// Uses lstat, so a link is reported as itself and not as what it points to. When the call fails,
// the failure is recorded with the path and the zeroed struct is returned, so the test goes on and
// its later comparisons may fail too.
struct stat statusOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

// The framework makes a new fixture object for each test, so no page, backup or journal entry
// passes from one test to the next.
class cli_backup_suffix : public ::testing::Test {
protected:
    // Each run gets the session of the same site, which is how a later --undo or --list-runs finds
    // the earlier runs of the test.
    Outcome cli(const std::vector<std::string>& args) { return runCli(args, s.session()); }
    // What is in more goes before the fixed arguments, so the texts and the path stay last: {"-r"}
    // becomes -r --backup-suffix .bak old new and the site's path.
    Outcome backedUp(const std::vector<std::string>& more = {}) {
        std::vector<std::string> args{"--backup-suffix", ".bak", "old", "new", site()};
        args.insert(args.begin(), more.begin(), more.end());
        return cli(args);
    }
    std::string site() const { return s.site.string(); }
    // Returns a string by value, so a c_str() taken from it lasts only to the end of the full
    // expression; the callers use it within the call.
    std::string inSite(const std::string& name) const { return (s.site / name).string(); }
    CliSite s;
};

TEST_F(cli_backup_suffix, keeps_each_page_beside_it_with_its_mode_owner_and_time) {
    // The first page has a CRLF line end that must survive, the second is reached only through -r,
    // and the third has no match and so must get no backup.
    plant(s.site, {{"a.htm", "old\r\n"}, {"sub/a.htm", "old old\n"}, {"b.htm", "none\n"}});
    // With the usual umask of 022 a newly made file would have 0644, so finding 0640 on the backup
    // shows that the mode was carried over.
    ASSERT_EQ(::chmod(inSite("a.htm").c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(inSite("sub/a.htm").c_str(), nobody, nobody), 0);
    }
    // Taken before the run, because the run rewrites the page and the backup must have the time
    // the page had until then.
    const struct stat page = statusOf(s.site / "a.htm");

    const Outcome run = backedUp({"-r"});

    EXPECT_EQ(run.status, 0) << run.err;
    // The whole tree is compared, so a backup of b.htm, which nothing changed, or a leftover
    // working file would fail here.
    EXPECT_EQ(contents(s.site), (Tree{{"a.htm", "new\r\n"},
                                      {"a.htm.bak", "old\r\n"},
                                      {"sub/a.htm", "new new\n"},
                                      {"sub/a.htm.bak", "old old\n"},
                                      {"b.htm", "none\n"}}));
    const struct stat backup = statusOf(s.site / "a.htm.bak");
    // st_mode also holds the file type; the mask keeps the permission, set-id and sticky bits
    // alone.
    EXPECT_EQ(backup.st_mode & 07777, 0640u);
    EXPECT_EQ(backup.st_mtim.tv_sec, page.st_mtim.tv_sec);
    // The nanoseconds are compared as well, since a time copied in whole seconds would pass the
    // line above.
    EXPECT_EQ(backup.st_mtim.tv_nsec, page.st_mtim.tv_nsec);
    if (root) {
        EXPECT_EQ(statusOf(s.site / "sub/a.htm.bak").st_uid, nobody);
    }
    EXPECT_EQ(contents(s.backups), Tree{}) << "nothing in TEMP";
}

// What has the backup's name already: an earlier backup of the page's owner is replaced;
// anything else stays, and the page with it.
struct NameHolder {
    const char* name;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in its
    // messages instead of the bytes of the struct.
    friend void PrintTo(const NameHolder& c, std::ostream* out) { *out << c.name; }
    // Puts something at the backup's path before the run. The second path is a file out of the
    // site, which only the link case needs.
    std::function<void(const fs::path& backup, const fs::path& outside)> make;
    const char* says; // why the page stays; null: it is rewritten
    bool needsRoot = false;
};

// Takes the site and helpers from the plain fixture and adds GetParam, so these tests run apart
// from those of the base.
class cli_backup_name_holder : public cli_backup_suffix,
                               public ::testing::WithParamInterface<NameHolder> {};

TEST_P(cli_backup_name_holder, is_replaced_only_when_an_earlier_backup_of_the_page_owner) {
    const NameHolder& c = GetParam();
    if (c.needsRoot && ::geteuid() != 0)
        GTEST_SKIP() << "a file of another owner needs root to be made";
    // b.htm is the control: the name of its backup is free, so it must be rewritten whatever
    // becomes of a.htm.
    plant(s.site, {{"a.htm", "old\n"}, {"b.htm", "old\n"}});
    // The text lies where a write through the link would land, so the check after the run shows
    // whether the link was followed.
    plant(s.temp.path(), {{"outside", "not yours\n"}});
    c.make(s.site / "a.htm.bak", s.temp / "outside");
    // Taken after make, so that the comparison at the end covers what has the backup's name and
    // not just the pages.
    const Tree before = contents(s.site);

    const Outcome run = backedUp();

    EXPECT_EQ(readFile(s.site / "b.htm"), "new\n");
    EXPECT_EQ(readFile(s.site / "b.htm.bak"), "old\n");
    EXPECT_EQ(readFile(s.temp / "outside"), "not yours\n");
    // A null says marks the case in which the backup may be replaced: earlier gives way to old,
    // and the page becomes new.
    if (!c.says) {
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(readFile(s.site / "a.htm"), "new\n");
        EXPECT_EQ(readFile(s.site / "a.htm.bak"), "old\n");
        return;
    }
    // The status is 2 although b.htm was saved: one page left out is enough for it.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "wendrix-cli: The page " + inSite("a.htm") +
                           " was not saved, because its backup could not be made: " +
                           inSite("a.htm.bak") + ": " + c.says + "\n");
    // Starts from the tree before the run and changes the entries of b.htm alone, so a.htm must
    // still read old and its backup's name must be held as before.
    Tree expected = before;
    expected["b.htm"] = "new\n";
    expected["b.htm.bak"] = "old\n";
    EXPECT_EQ(contents(s.site), expected) << "a.htm and what has the name as they were";
}

INSTANTIATE_TEST_SUITE_P(
    cases, cli_backup_name_holder,
    ::testing::Values(
        NameHolder{"an_earlier_backup",
                   [](const fs::path& backup, const fs::path&) { writeFile(backup, "earlier\n"); },
                   nullptr},
        NameHolder{"a_link",
                   [](const fs::path& backup, const fs::path& outside) {
                       fs::create_symlink(outside, backup);
                   },
                   "a link has the backup's name, and is left as it is"},
        NameHolder{"a_directory",
                   [](const fs::path& backup, const fs::path&) {
                       fs::create_directory(backup);
                       // A file inside gives the tree something to show, so a directory that was
                       // emptied or replaced would be noticed.
                       writeFile(backup / "inside", "kept\n");
                   },
                   "a directory has the backup's name, and is left as it is"},
        NameHolder{"another_owners_file",
                   [](const fs::path& backup, const fs::path&) {
                       writeFile(backup, "theirs\n");
                       // The test runs as root here, so a.htm belongs to root and the two owners
                       // differ.
                       ASSERT_EQ(::chown(backup.c_str(), nobody, nobody), 0);
                   },
                   "a file of another owner than the page's has the backup's name, and is left "
                   "as it is",
                   true},
        NameHolder{"a_fifo",
                   [](const fs::path& backup, const fs::path&) {
                       // Opening a fifo to read waits for a writer, so a run that simply opened
                       // whatever has the name would hang instead of reporting it.
                       ASSERT_EQ(::mkfifo(backup.c_str(), 0600), 0);
                   },
                   "something other than a file has the backup's name, and is left as it is"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(cli_backup_suffix, undo_removes_the_backups_and_puts_back_those_they_replaced) {
    // Covers both ways back: a.htm has no backup yet, so the one the run makes must go, while
    // b.htm.bak exists, so its earlier text must return. That gives the 2 pages, 1 removed and 1
    // put back of the message.
    plant(s.site, {{"a.htm", "old a\n"}, {"b.htm", "old b\n"}, {"b.htm.bak", "earlier\n"}});
    // An uncommon mode, so that a file put back with default permissions is told from one that got
    // its own back.
    ASSERT_EQ(::chmod(inSite("b.htm.bak").c_str(), 0604), 0);
    const Tree before = contents(s.site);
    ASSERT_EQ(backedUp().status, 0);

    const Outcome undone = cli({"--undo"});

    EXPECT_EQ(undone.status, 0) << undone.err;
    EXPECT_EQ(linesOf(undone.out).back(),
              "Undone: 2 pages put back as they were. 1 backup that the run put beside its page "
              "was removed. 1 file that a backup of the run had replaced was put back.");
    EXPECT_EQ(contents(s.site), before);
    // The mode has its own check because the tree is compared by names and texts.
    EXPECT_EQ(statusOf(s.site / "b.htm.bak").st_mode & 07777, 0604u);
}

TEST_F(cli_backup_suffix, undo_leaves_a_backup_changed_since_and_that_of_a_page_left) {
    plant(s.site, {{"a.htm", "old a\n"}, {"b.htm", "old b\n"}});
    ASSERT_EQ(backedUp().status, 0);
    // One half of each pair is changed after the run: the backup of a.htm, and b.htm itself. Undo
    // must then put a.htm back but leave its backup, and leave b.htm together with its untouched
    // backup.
    writeFile(s.site / "a.htm.bak", "edited\n");
    writeFile(s.site / "b.htm", "edited page\n");

    const Outcome undone = cli({"--undo"});

    // Leaving changed files alone does not count as a failure of the undo.
    EXPECT_EQ(undone.status, 0) << undone.err;
    EXPECT_EQ(contents(s.site), (Tree{{"a.htm", "old a\n"},
                                      {"a.htm.bak", "edited\n"},
                                      {"b.htm", "edited page\n"},
                                      {"b.htm.bak", "old b\n"}}));
    EXPECT_NE(undone.err.find("This backup was changed after the run, so it was left as it "
                              "is:\n" +
                              inSite("a.htm.bak") + "\n"),
              std::string::npos)
        << undone.err;
}

// A script that asked for the backups finds them named, and the run's number for --undo.
TEST_F(cli_backup_suffix, the_journal_and_json_name_the_suffix_and_the_run) {
    // The texts follow on from each other, old to new to newer, so the second run and the dry run
    // still find a match in the one page.
    plant(s.site, {{"a.htm", "old\n"}});
    const Outcome first = backedUp({"--json"});
    ASSERT_EQ(first.status, 0) << first.err;
    const Outcome second = cli({"--json", "new", "newer", site()});
    ASSERT_EQ(second.status, 0) << second.err;
    // A dry run gets no number, so its summary must hold null for the run, and the list further
    // down must not show it.
    const Outcome dry = cli({"--json", "-n", "newer", "newest", site()});
    // The tuples hold pointers, so the outcomes are not copied into the list.
    for (const auto& [run, number, suffix] :
         {std::tuple{&first, nlohmann::json(1), nlohmann::json(".bak")},
          std::tuple{&second, nlohmann::json(2), nlohmann::json(nullptr)},
          std::tuple{&dry, nlohmann::json(nullptr), nlohmann::json(nullptr)}}) {
        // The summary is the last line of the output; objects printed before it are passed over.
        const nlohmann::json summary = nlohmann::json::parse(linesOf(run->out).back());
        EXPECT_EQ(summary["run"], number) << run->out;
        EXPECT_EQ(summary["backup_suffix"], suffix) << run->out;
    }

    const Outcome listed = cli({"--list-runs"});
    EXPECT_NE(linesOf(listed.out).at(0).find(", backups as PAGE.bak"), std::string::npos)
        << listed.out;
    // The second run had no suffix, so its line must not speak of backups at all.
    EXPECT_EQ(linesOf(listed.out).at(1).find("backups"), std::string::npos) << listed.out;
    const std::vector<std::string> objects = linesOf(cli({"--list-runs", "--json"}).out);
    // Must hold before the indexing below. Two objects, not three, because the dry run is not in
    // the journal.
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(objects[0])["backup_suffix"], ".bak");
    EXPECT_EQ(nlohmann::json::parse(objects[1])["backup_suffix"], nullptr);
}

} // namespace
} // namespace wendrix::testing
