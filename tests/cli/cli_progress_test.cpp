/*
 * Drives the tool over 2400 pages, enough work for a progress line to be drawn, and studies the
 * bytes it sends to the terminal. Each redraw starts with the same clearing sequence, so counting
 * that sequence gives the number of draws, and the elapsed time gives their upper limit. Because
 * the result depends on the speed of the machine, a run under 0.3 seconds is skipped once the
 * checks that need no drawing are done. The session's two terminal flags decide whether a line is
 * expected.
 */
#include "CliFixtures.h"

#include <chrono>
#include <gtest/gtest.h>

namespace wendrix::testing {
namespace {

// A carriage return to the start of the line, then the escape sequence that erases from the cursor
// to the line's end.
const std::string clearLine = "\r\x1b[K";

// A run long enough for the progress line to be drawn several times.
class cli_progress : public ::testing::Test {
protected:
    // Four directories of 600 pages with 40 occurrences each, 96000 replacements in all. A smaller
    // tree could finish before the first draw.
    void SetUp() override {
        std::string page;
        for (int i = 0; i < 40; ++i)
            page.append("<p>old ").append(std::to_string(i)).append("</p>\n");
        for (int d = 0; d < 4; ++d)
            for (int i = 0; i < 600; ++i)
                writeFile(s.site / ('d' + std::to_string(d)) / ('p' + std::to_string(i) + ".htm"),
                          page);
    }
    // The fixed arguments go after the caller's options. -d 1 is needed because the pages lie one
    // level below the site.
    Outcome run(std::vector<std::string> options, bool errorsOnTerminal) {
        Session session = s.session();
        session.terminal = errorsOnTerminal;
        session.errorsOnTerminal = errorsOnTerminal;
        options.insert(options.end(), {"-d", "1", "old", "new", s.site.string()});
        return runCli(options, session);
    }
    CliSite s;
};

TEST_F(cli_progress, on_a_terminal_is_redrawn_at_most_ten_times_a_second_and_cleared) {
    const auto start = std::chrono::steady_clock::now();
    const Outcome done = run({}, true);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

    EXPECT_EQ(done.status, 0);
    const std::string& shown = done.terminal;
    std::size_t draws = 0;
    // Counts a clearing sequence only if something follows it, so the last one, which wipes the
    // line at the end, is not taken for a draw.
    for (std::size_t at = shown.find(clearLine); at != std::string::npos;
         at = shown.find(clearLine, at + 1))
        draws += at + clearLine.size() < shown.size();
    if (took.count() < 0.3)
        GTEST_SKIP() << "the run took " << took.count() << " s, too short to draw progress";
    EXPECT_GE(draws, 1u) << shown;
    // The one extra allows for a draw at the very start: a run of 0.75 seconds may draw 7 + 1 = 8
    // times.
    EXPECT_LE(draws, static_cast<std::size_t>(took.count() * 10) + 1) << took.count() << " s";
    EXPECT_NE(shown.find(" directories, "), std::string::npos) << shown;
    EXPECT_NE(shown.find("pages: " + s.site.string() + "/d"), std::string::npos) << shown;
    EXPECT_TRUE(shown.ends_with(clearLine)) << "the line is left standing";
}

TEST_F(cli_progress, none_when_errors_go_elsewhere_or_with_quiet) {
    // With -n the pages keep their old texts, so the quiet run below has the same work to do.
    const Outcome piped = run({"-n"}, false);
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.err, "");
    // Here the errors do go to a terminal, so only -q can account for the silence.
    const Outcome quiet = run({"-q", "-n"}, true);
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.terminal, "");
}

// A directory named to retitle the terminal is shown quoted in the progress line.
TEST(cli_progress_place, quotes_a_directory_name_with_control_characters) {
    CliSite s;
    // ESC ]0; up to BEL is the sequence by which a terminal sets its window title.
    const std::string evil = "\x1b]0;owned\a";
    std::string page;
    for (int i = 0; i < 40; ++i)
        page.append("<p>old ").append(std::to_string(i)).append("</p>\n");
    // The pages all lie in the one badly named directory, so a progress line drawn during the work
    // has that place to show.
    for (int i = 0; i < 2400; ++i)
        writeFile(s.site / evil / ('p' + std::to_string(i) + ".htm"), page);
    Session session = s.session();
    session.terminal = session.errorsOnTerminal = true;

    const auto start = std::chrono::steady_clock::now();
    const Outcome done =
        runCli({"--no-journal", "-d", "1", "old", "new", s.site.string()}, session);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

    EXPECT_EQ(done.status, 0);
    std::string shown = done.terminal;
    // The tool's own clearing sequences hold ESC and a carriage return. They are taken out first,
    // so that any such byte still left must come from the name.
    for (std::size_t at; (at = shown.find(clearLine)) != std::string::npos;)
        shown.erase(at, clearLine.size());
    EXPECT_EQ(shown.find_first_of("\x1b\a\r"), std::string::npos) << done.terminal;
    if (took.count() < 0.3)
        GTEST_SKIP() << "the run took " << took.count() << " s, too short to draw progress";
    // The line keeps the end of a place too long for it.
    EXPECT_NE(shown.find("/site/'$'\\033'']0;owned'$'\\a'"), std::string::npos) << shown;
}

} // namespace
} // namespace wendrix::testing
