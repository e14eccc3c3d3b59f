// Standard output that cannot be written (a full disk, a closed pipe): wendrix-cli says so and
// exits 2, so that a script never takes a cut diff, cut JSON or cut results for the whole.
#include "CliFixtures.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace wendrix::testing {
namespace {

struct FullOutputCase {
    const char* name;
    std::vector<std::string> args; // "SITE" stands for the site
    bool changesPages;
};

const FullOutputCase fullOutputCases[] = {
    {"help", {"--help"}, false},
    {"result_lines", {"old", "new", "SITE"}, true},
    {"json", {"--json", "old", "new", "SITE"}, true},
    {"diff", {"-n", "--diff", "old", "new", "SITE"}, false},
    {"list_of_runs", {"--list-runs"}, false},
};

class cli_full_output : public ::testing::TestWithParam<FullOutputCase> {};

TEST_P(cli_full_output, exits_2_and_says_so) {
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "this system has no /dev/full";
    CliSite s;
    plant(s.site, {{"a.htm", "old\n"}});
    // The shell gives wendrix-cli /dev/full for its standard output, and nothing else.
    std::vector<std::string> args{"-c", "exec \"$0\" \"$@\" >/dev/full", WENDRIX_CLI_PATH};
    for (const std::string& arg : GetParam().args)
        args.push_back(arg == "SITE" ? s.site.string() : arg);

    const Outcome run = runProgram("/bin/sh", args, s.session());

    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find("wendrix-cli: standard output could not be written: Disk full"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(readFile(s.site / "a.htm"), GetParam().changesPages ? "new\n" : "old\n")
        << "the pages are as the run left them";
}

INSTANTIATE_TEST_SUITE_P(outputs, cli_full_output, ::testing::ValuesIn(fullOutputCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wendrix::testing
