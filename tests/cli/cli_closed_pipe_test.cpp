// A reader that has seen enough (| head) ends a filter and a run that writes no page without a
// word, as it ends grep, whether SIGPIPE reaches the program or was left ignored for it; a run
// that writes pages still says where it stopped.

#include "CliFixtures.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>

namespace wendrix::testing {
namespace {

struct PipeCase {
    const char* name;
    friend void PrintTo(const PipeCase& c, std::ostream* out) { *out << c.name; }
    // The site's path follows, but for a filter; -q leaves standard error to errors alone.
    std::vector<std::string> args;
    bool filter = false;
    bool silent = true;
};

const std::vector<PipeCase> pipeCases{
    {"a_filter", {"old", "new"}, true},
    {"a_dry_run", {"-n", "old", "new"}},
    {"a_dry_run_with_its_diff", {"-q", "-n", "--diff", "old", "new"}},
    {"a_run_that_writes_pages", {"-q", "--diff", "old", "new"}, false, false},
};

class cli_closed_pipe : public ::testing::TestWithParam<PipeCase> {};

// Far more output than a pipe holds, so that the program is still writing when head is gone.
void plantMuchOutput(const CliSite& s) {
    std::ofstream input(s.temp / "input", std::ios::binary);
    for (int i = 0; i < 100000; ++i)
        input << "an old line\n";
    for (int i = 0; i < 3000; ++i)
        writeFile(s.site / ("page-" + std::to_string(i) + ".htm"), "old\n");
}

TEST_P(cli_closed_pipe, ends_the_program_as_it_ends_grep) {
    const PipeCase& c = GetParam();
    for (const bool ignored : {false, true}) {
        CliSite s;
        plantMuchOutput(s);
        std::vector<std::string> args{
            "-c",
            std::string(ignored ? "trap '' PIPE; " : "") +
                "f=\"$1\"; shift; \"$0\" \"$@\" <\"$f\" | head -c 1 >/dev/null; "
                "exit \"${PIPESTATUS[0]}\"",
            WENDRIX_CLI_PATH, (s.temp / "input").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        if (!c.filter)
            args.push_back(s.site.string());

        const Outcome run = runProgram("/bin/bash", args, s.session());

        EXPECT_EQ(run.status, 128 + SIGPIPE) << run.err << (ignored ? " (ignored)" : "");
        EXPECT_EQ(run.err.empty(), c.silent) << run.err << (ignored ? " (ignored)" : "");
    }
}

INSTANTIATE_TEST_SUITE_P(cases, cli_closed_pipe, ::testing::ValuesIn(pipeCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wendrix::testing
