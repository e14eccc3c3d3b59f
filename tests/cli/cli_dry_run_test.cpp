/*
 * Runs the program with a dry-run option over a small tree and checks that the pages and
 * modification times stay as they were while the report still counts the changes.
 */
#include "CliFixtures.h"

#include <gtest/gtest.h>

namespace wendrix::testing {
namespace {

// The CRLF page holds two occurrences, the page without a final line end one, and sub/c.htm none.
const Tree dryTree{
    {"a.htm", "old\r\nold\r\n"},
    {"sub/b.htm", "x old"},
    {"sub/c.htm", "none\n"},
};

// With -b too: a dry run makes no backup either.
class cli_dry_run : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(cli_dry_run, leaves_every_byte_and_time_and_tells_what_would_change) {
    CliSite s;
    plant(s.site, dryTree);
    // Taken after planting and over the whole temporary folder, not just the site, so a file made
    // beside the site would show too.
    const auto timesBefore = modificationTimes(s.temp.path());
    std::vector<std::string> args = GetParam();
    args.insert(args.end(), {"-d", "1", "old", "new", s.site.string()});

    const Outcome dry = runCli(args, s.session());

    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(contents(s.site), dryTree);
    EXPECT_EQ(modificationTimes(s.temp.path()), timesBefore) << "nothing written, not even a copy";
    const std::string site = s.site.string();
    // sub/c.htm has no line and is not among the 2 pages; the 2 directories are the site itself
    // and sub.
    EXPECT_EQ(linesOf(dry.out),
              (std::vector<std::string>{site + "/a.htm: 2 replacements",
                                        site + "/sub/b.htm: 1 replacement",
                                        "3 replacements in 2 pages, 2 directories (dry run: "
                                        "nothing was written)"}));
}

INSTANTIATE_TEST_SUITE_P(options, cli_dry_run,
                         ::testing::Values(std::vector<std::string>{"-n"},
                                           std::vector<std::string>{"--dry-run", "-b"}));

} // namespace
} // namespace wendrix::testing
