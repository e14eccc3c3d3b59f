// The map of a site move written out as a server's redirect rules once the pages are done:
// rules that read back as the same map, written as every file of a run is (never through a
// link, never over another user's file), part of the run's undo inside its start and not
// outside it, nothing written by a dry run, and a diff that patch applies.
#include "CliFixtures.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

const std::string page = "<a href=\"/blog/x.htm\">x</a> <a href=\"/blog/\">b</a>\n"
                         "<a href=\"/about/\">a</a> <a href=\"/about/team.htm\">t</a>\n";
// A prefix entry and an exact one.
const std::string apacheMap = "Redirect 301 /blog/ /news/\n"
                              "RewriteEngine On\n"
                              "RewriteRule ^/about/$ /info/ [R=301,L]\n";

mode_t modeOf(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

class cli_write_redirects : public ::testing::Test {
protected:
    void SetUp() override {
        plant(s.site, {{"a.htm", page}});
        writeFile(map, apacheMap);
    }
    // A move of s.site (or site) by map, with more options before the site.
    std::vector<std::string> args(std::vector<std::string> more,
                                  const std::optional<fs::path>& site = std::nullopt) const {
        std::vector<std::string> all = {"--address", "--links-only", "--site",
                                        "https://old.example"};
        all.insert(all.end(), more.begin(), more.end());
        if (std::find(more.begin(), more.end(), "-f") == more.end())
            all.insert(all.end(), {"--map-format", "apache", "-f", map.string()});
        all.push_back(site.value_or(s.site).string());
        return all;
    }
    Outcome cli(const std::vector<std::string>& arguments) const {
        return runCli(arguments, s.session());
    }
    std::string rulesInSite() const { return (s.site / "rules.conf").string(); }

    CliSite s;
    fs::path map = s.temp / "map.conf";
};

class cli_write_redirects_formats : public cli_write_redirects,
                                    public ::testing::WithParamInterface<const char*> {};

// The rules written, read back as a map of their format, move the links of a site as the map
// they were written from does.
TEST_P(cli_write_redirects_formats, read_back_as_a_map_move_the_links_as_the_map_did) {
    const std::string format = GetParam();
    const fs::path rules = s.temp / ("rules." + format);
    const Outcome written = cli(args({"--write-redirects", format + ":" + rules.string()}));
    ASSERT_EQ(written.status, 0) << written.err;
    ASSERT_TRUE(fs::is_regular_file(rules));

    const fs::path again = s.temp / "again";
    plant(again, {{"a.htm", page}});
    const Outcome byMap = cli(args({"-n", "--diff"}, again));
    const Outcome byRules =
        cli(args({"-n", "--diff", "--map-format", format, "-f", rules.string()}, again));
    EXPECT_EQ(byMap.status, 0) << byMap.err;
    EXPECT_EQ(byRules.status, 0) << byRules.err;
    EXPECT_NE(byMap.out.find("/info/"), std::string::npos) << byMap.out;
    EXPECT_EQ(byRules.out, byMap.out) << readFile(rules);
    EXPECT_EQ(readFile(again / "a.htm"), page);
}

INSTANTIATE_TEST_SUITE_P(servers, cli_write_redirects_formats,
                         ::testing::Values("apache", "nginx", "netlify"));

// Inside the run's start the rules are part of the run: undo puts back the file that was
// there, mode and all, or removes the one the run made, unless it changed since.
TEST_F(cli_write_redirects, undo_takes_back_rules_below_the_start_unless_they_changed_since) {
    struct Case {
        const char* what;
        std::optional<std::string> before; // none: no file
        mode_t mode;                       // of the file there, or the run's new one
        bool editedAfter;
    } cases[] = {
        {"a new file", std::nullopt, 0644, false},
        {"a file of the user's", "# by hand\n", 0640, false},
        {"a new file edited since", std::nullopt, 0644, true},
        {"a file edited since", "# by hand\n", 0600, true},
    };
    for (const Case& c : cases) {
        writeFile(s.site / "a.htm", page);
        fs::remove(rulesInSite());
        if (c.before) {
            writeFile(rulesInSite(), *c.before);
            ASSERT_EQ(::chmod(rulesInSite().c_str(), c.mode), 0);
        }
        const Outcome run = cli(args({"--write-redirects", "nginx:" + rulesInSite()}));
        ASSERT_EQ(run.status, 0) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find("undo takes them back"), std::string::npos) << run.err;
        const std::string rules = readFile(rulesInSite());
        EXPECT_NE(rules.find("location"), std::string::npos) << c.what;
        EXPECT_EQ(modeOf(rulesInSite()), c.mode) << c.what;
        if (c.editedAfter)
            writeFile(rulesInSite(), rules + "# edited\n");

        const Outcome undo = cli({"--undo"});
        EXPECT_EQ(readFile(s.site / "a.htm"), page) << c.what << ": " << undo.err;
        if (c.editedAfter) {
            EXPECT_EQ(readFile(rulesInSite()), rules + "# edited\n") << c.what;
            EXPECT_NE(undo.err.find("rules.conf"), std::string::npos) << c.what << ": " << undo.err;
        } else if (c.before) {
            EXPECT_EQ(readFile(rulesInSite()), *c.before) << c.what;
            EXPECT_EQ(modeOf(rulesInSite()), c.mode) << c.what;
        } else {
            EXPECT_FALSE(fs::exists(rulesInSite())) << c.what;
        }
    }
}

// Outside the start (a server's configuration) the rules are written but not undone, and the
// run and the list of runs say so.
TEST_F(cli_write_redirects, rules_outside_the_start_stay_through_undo_and_are_named_so) {
    const fs::path rules = s.temp / "etc" / "site.conf";
    fs::create_directories(rules.parent_path());
    const Outcome run = cli(args({"--write-redirects", "apache:" + rules.string()}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("outside the run's start"), std::string::npos) << run.err;
    const std::string written = readFile(rules);
    EXPECT_NE(written.find("Redirect"), std::string::npos) << written;
    const Outcome listed = cli({"--list-runs"});
    EXPECT_NE(listed.out.find("site.conf outside its start"), std::string::npos) << listed.out;
    const Outcome undo = cli({"--undo"});
    EXPECT_EQ(undo.status, 0) << undo.err;
    EXPECT_EQ(readFile(s.site / "a.htm"), page);
    EXPECT_EQ(readFile(rules), written);
}

// --json names the rules in an object of their own: whether they changed the file and
// whether undo takes them back.
TEST_F(cli_write_redirects, json_tells_whether_the_rules_changed_and_whether_undo_reaches_them) {
    const fs::path outside = s.temp / "etc" / "site.conf";
    fs::create_directories(outside.parent_path());
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> more;
        bool changed;
        bool undo;
    } cases[] = {
        {"below the start", rulesInSite(), {}, true, true},
        {"the same again", rulesInSite(), {}, false, true},
        {"without a journal", rulesInSite(), {"--no-journal"}, false, false},
        {"outside", outside.string(), {"-n"}, true, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> more = {"--json", "--write-redirects", "nginx:" + c.file};
        more.insert(more.end(), c.more.begin(), c.more.end());
        const Outcome run = cli(args(more));
        ASSERT_LE(run.status, 1) << c.what << ": " << run.err;
        std::vector<nlohmann::json> rules;
        for (const std::string& line : linesOf(run.out))
            if (const nlohmann::json object = nlohmann::json::parse(line);
                object["type"] == "rules")
                rules.push_back(object);
        ASSERT_EQ(rules.size(), 1u) << c.what << ": " << run.out;
        EXPECT_EQ(rules[0]["path"], c.file) << c.what;
        EXPECT_EQ(rules[0]["changed"], c.changed) << c.what;
        EXPECT_EQ(rules[0]["undo"], c.undo) << c.what;
    }
}

// A link at the name is replaced by a file of the rules, its target left as it was; a new
// file is 0644 whatever the umask.
TEST_F(cli_write_redirects, a_link_at_the_name_is_replaced_never_written_through) {
    const fs::path victim = s.temp / "victim.conf";
    writeFile(victim, "keep me\n");
    fs::create_symlink(victim, rulesInSite());
    const Outcome run = cli(args({"--write-redirects", "netlify:" + rulesInSite()}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(victim), "keep me\n");
    EXPECT_FALSE(fs::is_symlink(rulesInSite()));
    EXPECT_NE(readFile(rulesInSite()).find("/news/:splat"), std::string::npos);
    EXPECT_EQ(modeOf(rulesInSite()), 0644u);
}

// What the rules may not replace refuses the run before any page, also a dry run, and nothing
// is written.
TEST_F(cli_write_redirects, another_users_file_or_no_file_at_the_name_refuses_the_run) {
    struct Case {
        const char* what;
        std::string file;
        bool rootOnly; // only root gives a file away
        const char* refusal;
    } cases[] = {
        {"another user's file", rulesInSite(), true, "another user's file"},
        {"a directory", (s.site / "dir.conf").string(), false, "other than a file"},
        {"a directory that is not there", (s.temp / "none" / "x.conf").string(), false,
         "cannot be written to"},
    };
    writeFile(rulesInSite(), "# theirs\n");
    fs::create_directories(s.site / "dir.conf");
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(rulesInSite().c_str(), 65534, 65534), 0);
    }
    for (const Case& c : cases) {
        if (c.rootOnly && ::geteuid() != 0)
            continue;
        for (const bool dryRun : {false, true}) {
            std::vector<std::string> more = {"--write-redirects", "nginx:" + c.file};
            if (dryRun)
                more.push_back("-n");
            const Outcome run = cli(args(more));
            EXPECT_EQ(run.status, 2) << c.what;
            EXPECT_NE(run.err.find(c.refusal), std::string::npos) << c.what << ": " << run.err;
            EXPECT_EQ(readFile(s.site / "a.htm"), page) << c.what;
            EXPECT_EQ(readFile(rulesInSite()), "# theirs\n") << c.what;
        }
    }
    EXPECT_EQ(namesIn(s.site), (std::vector<std::string>{"a.htm", "dir.conf", "rules.conf"}));
}

// A dry run writes no rules, and says what it would write.
TEST_F(cli_write_redirects, a_dry_run_writes_nothing) {
    const Outcome fresh = cli(args({"-n", "--write-redirects", "nginx:" + rulesInSite()}));
    EXPECT_EQ(fresh.status, 0) << fresh.err;
    EXPECT_NE(fresh.err.find("would be written"), std::string::npos) << fresh.err;
    EXPECT_EQ(namesIn(s.site), std::vector<std::string>{"a.htm"});
    writeFile(rulesInSite(), "# by hand\n");
    const Outcome existing = cli(args({"-n", "--write-redirects", "nginx:" + rulesInSite()}));
    EXPECT_EQ(existing.status, 0) << existing.err;
    EXPECT_EQ(readFile(rulesInSite()), "# by hand\n");
    EXPECT_EQ(namesIn(s.site), (std::vector<std::string>{"a.htm", "rules.conf"}));
}

// --diff shows the rules' change as a page's, below the start, so that patch -p1 there gives
// the rules the run writes, whatever stood there before.
TEST_F(cli_write_redirects, the_diff_of_the_rules_applies_with_patch_as_the_run_writes_them) {
    if (!fs::exists(WENDRIX_PATCH_PATH))
        GTEST_SKIP() << "patch is not installed (scripts/install-deps.sh installs it)";
    const fs::path run = s.temp / "run";
    const std::optional<std::string> befores[] = {
        std::nullopt,
        "# by hand\nlocation = /old/ { return 301 /new/; }\n",
        "location = /about/ { return 301 /info/; }\nno final line feed",
        "location = /about/ { return 301 /info/; }\nlocation = /about { return 301 /info; }\n",
    };
    for (const std::optional<std::string>& before : befores) {
        for (const fs::path& site : {s.site, run}) {
            fs::remove_all(site);
            plant(site, {{"a.htm", page}});
            if (before)
                writeFile(site / "rules.conf", *before);
        }
        const std::string target = "nginx:" + (s.site / "rules.conf").string();
        const Outcome dry = cli(args({"-n", "--diff", "--write-redirects", target}));
        ASSERT_EQ(dry.status, 0) << dry.err;
        EXPECT_NE(dry.out.find("+++ b/rules.conf"), std::string::npos) << dry.out;
        writeFile(s.temp / "change.diff", dry.out);
        const Outcome patch =
            runProgram(WENDRIX_PATCH_PATH, {"-p1", "-s", "-d", s.site.string(), "-i",
                                            (s.temp / "change.diff").string()});
        ASSERT_EQ(patch.status, 0) << patch.out << patch.err << dry.out;
        const Outcome real =
            cli(args({"-q", "--write-redirects", "nginx:" + (run / "rules.conf").string()}, run));
        ASSERT_EQ(real.status, 0) << real.err;
        EXPECT_EQ(contents(s.site), contents(run)) << dry.out;
    }
}

} // namespace
} // namespace wendrix::testing
