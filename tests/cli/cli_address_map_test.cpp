// Redirect maps in the formats people keep them in, applied to a site in address mode: each
// entry as exact or prefix as its format says, paths of the site with --site and in links
// only, rules that cannot be taken listed or refused, and refused maps touching nothing.
#include "CliFixtures.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

const std::string page =
    "<a href=\"/blog/post-1/\">1</a> <a href=\"/blog/post-1/a.png\">a</a>\n"
    "<a href=\"http://old.example/blog/post-1/\">x</a> /blog/post-1/ in text\n";

struct MapCase {
    const char* name;
    const char* format; // nullptr: recognised
    std::string map;
    std::string expected;
};

// Exact entries leave /blog/post-1/a.png; a prefix entry takes it too.
const std::string exactMoved =
    "<a href=\"/news/1/\">1</a> <a href=\"/blog/post-1/a.png\">a</a>\n"
    "<a href=\"https://old.example/news/1/\">x</a> /blog/post-1/ in text\n";
const std::string prefixMoved =
    "<a href=\"/news/1/\">1</a> <a href=\"/news/1/a.png\">a</a>\n"
    "<a href=\"https://old.example/news/1/\">x</a> /blog/post-1/ in text\n";

const MapCase mapCases[] = {
    {"tsv", nullptr, "/blog/post-1/\t/news/1/\n", prefixMoved},
    {"csv", nullptr, "old,new\n/blog/post-1/,/news/1/\n", prefixMoved},
    {"apache_redirect", nullptr, "Redirect 301 /blog/post-1/ /news/1/\n", prefixMoved},
    {"apache_rewrite", "apache",
     "RewriteEngine On\nRewriteRule ^/blog/post-1/$ /news/1/ [R=301,L]\n", exactMoved},
    {"nginx_location", "nginx", "location = /blog/post-1/ { return 301 /news/1/; }\n", exactMoved},
    {"netlify", nullptr, "/blog/post-1/ /news/1/ 301\n/shop/* /x 200\n", exactMoved},
};

class cli_address_map : public ::testing::TestWithParam<MapCase> {};

// The options that read c's map, written beside s's site, over that site.
std::vector<std::string> mapRunArgs(const MapCase& c, const CliSite& s) {
    writeFile(s.temp / "map", c.map);
    std::vector<std::string> args = {"--address", "--links-only",
                                     "--site",    "https://old.example",
                                     "-f",        (s.temp / "map").string()};
    if (c.format)
        args.insert(args.end(), {"--map-format", c.format});
    args.push_back(s.site.string());
    return args;
}

TEST_P(cli_address_map, moves_each_entry_as_its_format_says) {
    const MapCase& c = GetParam();
    CliSite s;
    plant(s.site, {{"a.htm", page}});
    const Outcome run = runCli(mapRunArgs(c, s), s.session());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(s.site / "a.htm"), c.expected);
}

// A plan keeps how its map was read (the format, the site), so that --apply reads the map it
// holds the same way and moves the same links.
TEST_P(cli_address_map, a_plan_of_a_map_applies_it_as_it_was_read) {
    const MapCase& c = GetParam();
    CliSite s;
    plant(s.site, {{"a.htm", page}});
    const std::string plan = (s.temp / "plan.jsonl").string();
    std::vector<std::string> args = mapRunArgs(c, s);
    args.insert(args.begin(), {"-n", "--plan", plan});
    const Outcome planned = runCli(args, s.session());
    ASSERT_EQ(planned.status, 0) << planned.err;
    const Outcome applied = runCli({"--apply", plan}, s.session());
    EXPECT_EQ(applied.status, 0) << applied.err;
    EXPECT_EQ(readFile(s.site / "a.htm"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(formats, cli_address_map, ::testing::ValuesIn(mapCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A rule that is left out is named with its line; --strict refuses the map instead, and a
// map or an option that cannot be taken touches nothing.
TEST(cli_address_map_refusal, left_out_rules_are_listed_and_refused_maps_touch_nothing) {
    CliSite s;
    plant(s.site, {{"a.htm", page}});
    const std::string map = (s.temp / "_redirects").string();
    writeFile(map, "/blog/post-1/ /news/1/ 301\n/shop/* /x 200\n");
    const Outcome listed =
        runCli({"-n", "--address", "--links-only", "-f", map, s.site.string()}, s.session());
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_NE(listed.err.find("_redirects, line 2: left out"), std::string::npos) << listed.err;

    struct Refused {
        std::vector<std::string> args;
        const char* message;
    };
    writeFile(s.temp / "evil", "/blog/ /x;evil 301\n");
    writeFile(s.temp / "mixed", "/a /b 301\nRedirect 301 /c /d\n");
    const std::vector<Refused> refused = {
        {{"--address", "--links-only", "--strict", "-f", map}, "strict reading"},
        {{"--address", "--links-only", "-f", (s.temp / "evil").string()}, "line 1"},
        {{"--address", "--links-only", "-f", (s.temp / "mixed").string()}, "--map-format"},
        {{"--address", "--map-format", "xml", "-f", map}, "xml is not one of"},
        {{"--address", "-f", map}, "path without a host"},
        {{"--site", "https://old.example", "old", "new"}, "--site"},
    };
    for (const Refused& r : refused) {
        std::vector<std::string> args = r.args;
        args.push_back(s.site.string());
        const Outcome run = runCli(args, s.session());
        EXPECT_EQ(run.status, 2) << r.message;
        EXPECT_NE(run.err.find(r.message), std::string::npos) << run.err;
        EXPECT_EQ(readFile(s.site / "a.htm"), page) << r.message;
    }
}

// A map says where the links of the pages go: like a plan, it is taken only from a file of
// the user's own that others may not write, never through a link, and from standard input
// only where the user says they trust it.
TEST(cli_address_map_trust, a_map_another_user_owns_or_may_write_is_refused_as_a_plan_is) {
    CliSite s;
    plant(s.site, {{"a.htm", page}});
    const fs::path map = s.temp / "map.tsv";
    const fs::path link = s.temp / "link.tsv";
    writeFile(map, "/blog/post-1/\t/news/1/\n");
    fs::create_symlink(map, link);
    struct Case {
        const char* what;
        std::string file;
        mode_t mode;
        uid_t owner; // 0: the user running
        bool trustStandardInput;
        const char* refusal; // null: taken
    } cases[] = {
        {"the user's own", map.string(), 0644, 0, false, nullptr},
        {"writable by the group", map.string(), 0664, 0, false, "writable by you alone"},
        {"writable by all", map.string(), 0646, 0, false, "writable by you alone"},
        {"another user's", map.string(), 0644, 65534, false, "copy it to make it yours"},
        {"through a link", link.string(), 0644, 0, false, "not a link"},
        {"standard input", "-", 0644, 0, false, "--trust-stdin-map"},
        {"standard input trusted", "-", 0644, 0, true, nullptr},
    };
    for (const Case& c : cases) {
        if (c.owner != 0 && ::geteuid() != 0)
            continue; // only root gives a file away
        ASSERT_EQ(::chmod(map.c_str(), c.mode), 0);
        ASSERT_EQ(::chown(map.c_str(), c.owner != 0 ? c.owner : ::geteuid(), ::getegid()), 0);
        writeFile(s.site / "a.htm", page);
        std::vector<std::string> args = {"--address",           "--links-only", "--site",
                                         "https://old.example", "-f",           c.file};
        if (c.trustStandardInput)
            args.push_back("--trust-stdin-map");
        args.push_back(s.site.string());
        Session session = s.session();
        session.input = map.string();
        const Outcome run = runCli(args, session);
        if (!c.refusal) {
            EXPECT_EQ(run.status, 0) << c.what << ": " << run.err;
            EXPECT_EQ(readFile(s.site / "a.htm"), prefixMoved) << c.what;
            continue;
        }
        EXPECT_EQ(run.status, 2) << c.what;
        EXPECT_NE(run.err.find(c.refusal), std::string::npos) << c.what << ": " << run.err;
        EXPECT_EQ(readFile(s.site / "a.htm"), page) << c.what;
    }
}

// Pairs of texts are no map: they come from any file, through a link or standard input, as
// before.
TEST(cli_address_map_trust, pairs_of_texts_are_read_as_before) {
    CliSite s;
    plant(s.site, {{"a.htm", "old\n"}});
    const fs::path pairs = s.temp / "pairs.tsv";
    writeFile(pairs, "old\tnew\n");
    ASSERT_EQ(::chmod(pairs.c_str(), 0666), 0);
    fs::create_symlink(pairs, s.temp / "link.tsv");
    Session session = s.session();
    session.input = pairs.string();
    for (const std::string& file : {(s.temp / "link.tsv").string(), std::string("-")}) {
        writeFile(s.site / "a.htm", "old\n");
        const Outcome run = runCli({"-f", file, s.site.string()}, session);
        EXPECT_EQ(run.status, 0) << file << ": " << run.err;
        EXPECT_EQ(readFile(s.site / "a.htm"), "new\n") << file;
    }
}

} // namespace
} // namespace wendrix::testing
