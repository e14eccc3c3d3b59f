// Redirect maps in the formats people keep them in, applied to a site in address mode: each
// entry as exact or prefix as its format says, paths of the site with --site and in links
// only, rules that cannot be taken listed or refused, and refused maps touching nothing.
#include "CliFixtures.h"

#include <gtest/gtest.h>

namespace wendrix::testing {
namespace {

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

TEST_P(cli_address_map, moves_each_entry_as_its_format_says) {
    const MapCase& c = GetParam();
    CliSite s;
    plant(s.site, {{"a.htm", page}});
    writeFile(s.temp / "map", c.map);
    std::vector<std::string> args = {"--address", "--links-only",
                                     "--site",    "https://old.example",
                                     "-f",        (s.temp / "map").string()};
    if (c.format)
        args.insert(args.end(), {"--map-format", c.format});
    args.push_back(s.site.string());
    const Outcome run = runCli(args, s.session());
    EXPECT_EQ(run.status, 0) << run.err;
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

} // namespace
} // namespace wendrix::testing
