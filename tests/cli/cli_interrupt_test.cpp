/*
 * Sends a signal to a run in progress and checks that it stops early with whole pages. The site is
 * made large enough to be still in work when the first page line appears in the output, which is
 * the moment the callback sends the signal. One test signals the program alone and compares its
 * summary with the pages on disk; the other signals the process group of a shell loop.
 */
#include "CliFixtures.h"

#include <csignal>
#include <gtest/gtest.h>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

// A page holds the text 40 times, the factor used later to check the summary.
std::string pageOf(const std::string& text) {
    std::string page;
    for (int i = 0; i < 40; ++i)
        page += "<p>" + text + " " + std::to_string(i) + "</p>\r\n";
    return page;
}

// The status expected is 128 plus the signal's number: SIGINT is 2, which gives 130.
struct StopCase {
    const char* name;
    friend void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }
    int signal;
    int status;
};

// Enough directories that the run is still going when the signal comes after the first
// page line, which comes when the first directory's pages are saved.
class cli_interrupt : public ::testing::TestWithParam<StopCase> {};

TEST_P(cli_interrupt, stops_before_the_next_page_and_leaves_each_page_whole) {
    const StopCase& c = GetParam();
    CliSite s;
    constexpr int directories = 40, perDirectory = 60, pages = directories * perDirectory;
    const std::string before = pageOf("old"), after = pageOf("new");
    for (int d = 0; d < directories; ++d)
        for (int i = 0; i < perDirectory; ++i)
            writeFile(s.site / ('d' + std::to_string(d)) / ('p' + std::to_string(i) + ".htm"),
                      before);
    Session session = s.session();
    bool sent = false;
    session.onOutput = [&](pid_t pid, const std::string& out) {
        // Only a page's own line ends in " replacements"; the summary goes on with " in", so it
        // cannot set this off. The flag keeps later output from sending the signal again.
        if (!sent && out.find(" replacements\n") != std::string::npos) {
            ::kill(pid, c.signal);
            sent = true;
        }
    };

    const Outcome run = runCli({"-d", "1", "old", "new", s.site.string()}, session);

    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.signal, c.signal) << "died by the signal, not an exit with its number";
    int changed = 0;
    for (const auto& entry : fs::recursive_directory_iterator(s.site)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory())
            continue;
        EXPECT_FALSE(name.starts_with(".")) << "a copy left behind: " << name;
        const std::string bytes = readFile(entry.path());
        EXPECT_TRUE(bytes == before || bytes == after) << name;
        // Counted from the files themselves, to hold against the summary: 60 changed pages must be
        // told as 2400 replacements in 60 pages.
        changed += bytes == after;
    }
    EXPECT_GT(changed, 0);
    // Together with the check above, this shows that the signal came in the middle: some of the
    // 2400 pages were done, but not all.
    EXPECT_LT(changed, pages) << "the run went on to the end";
    EXPECT_TRUE(contents(s.backups).empty());
    // What was done is told, and matches the pages.
    EXPECT_NE(run.out.find(std::to_string(changed * 40) + " replacements in " +
                           std::to_string(changed) + " pages, "),
              std::string::npos)
        << run.out.substr(run.out.size() > 200 ? run.out.size() - 200 : 0);
    EXPECT_NE(run.err.find("interrupted"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(signals, cli_interrupt,
                         ::testing::Values(StopCase{"ctrl_c", SIGINT, 130},
                                           StopCase{"terminate", SIGTERM, 143},
                                           StopCase{"hang_up", SIGHUP, 129}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ctrl-C reaches the whole foreground group: a shell loop around wendrix-cli stops with it,
// which it does only when the program dies by the signal rather than exit with 130.
TEST(cli_interrupt_loop, a_shell_loop_stops_at_ctrl_c) {
    CliSite s;
    const std::string before = pageOf("old");
    for (int d = 0; d < 40; ++d)
        for (int i = 0; i < 60; ++i)
            writeFile(s.site / "first" / ('d' + std::to_string(d)) /
                          ('p' + std::to_string(i) + ".htm"),
                      before);
    writeFile(s.site / "second" / "p.htm", before);
    Session session = s.session();
    bool sent = false;
    // The process started here is bash, with wendrix-cli as its child, so the signal goes to the
    // negative pid, which means the group. This needs the shell to lead a group of its own.
    session.onOutput = [&](pid_t pid, const std::string& out) {
        if (!sent && out.find(" replacements\n") != std::string::npos) {
            ::kill(-pid, SIGINT); // the group, as the terminal sends it
            sent = true;
        }
    };

    // The program is $0 and the two directories are "$@". The second directory and the echo are
    // reached only if the loop outlives the signal.
    const Outcome run = runProgram(
        "/bin/bash",
        {"-c", "for d in \"$@\"; do \"$0\" -d 1 old new \"$d\"; done; echo the loop went on",
         WENDRIX_CLI_PATH, (s.site / "first").string(), (s.site / "second").string()},
        session);

    // Tells a signal that was never sent apart from a loop that ignored it.
    EXPECT_TRUE(sent);
    EXPECT_EQ(run.signal, SIGINT) << run.out.substr(run.out.size() > 200 ? run.out.size() - 200
                                                                         : 0);
    EXPECT_EQ(run.out.find("the loop went on"), std::string::npos);
    EXPECT_EQ(readFile(s.site / "second" / "p.htm"), before);
}

} // namespace
} // namespace wendrix::testing
