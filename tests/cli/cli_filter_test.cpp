#include "CliFixtures.h"
#include "support/ChildProcess.h"

#include <fstream>
#include <gtest/gtest.h>

namespace wendrix::testing {
namespace {

// A filter run: standard input from a file of the test's, or through a pipe from printf.
struct Filtered {
    CliSite s;
    Outcome fromFile(const std::string& input, const std::vector<std::string>& args) {
        writeFile(s.temp / "input", input);
        Session session = s.session();
        session.input = (s.temp / "input").string();
        return runCli(args, session);
    }
    Outcome throughPipe(const std::string& input, std::vector<std::string> args) {
        writeFile(s.temp / "input", input);
        // The input's name comes first: the script shifts it away for the program's "$@".
        args.insert(args.begin(), {"-c", "f=\"$1\"; shift; cat \"$f\" | \"$0\" \"$@\"",
                                   WENDRIX_CLI_PATH, (s.temp / "input").string()});
        return runProgram("/bin/sh", args, s.session());
    }
    // Nothing written anywhere but standard output: no journal, no copy, no backup.
    void expectNothingWritten() {
        EXPECT_FALSE(std::filesystem::exists(s.state)) << "a journal was made";
        EXPECT_TRUE(contents(s.backups).empty());
        EXPECT_TRUE(contents(s.site).empty());
    }
};

struct FilterCase {
    const char* name;
    friend void PrintTo(const FilterCase& c, std::ostream* out) { *out << c.name; }
    std::vector<std::string> args;
    std::string input;
    std::string output;
    int status;
};

const char latin1Page[] = "<meta charset=\"windows-1252\">\ncaf\xE9 old\n";
const char undeclaredLatin1[] = "caf\xE9 caf\xE9\n";

const std::vector<FilterCase> filterCases{
    {"exact_case_by_default", {"old", "new"}, "old Old OLD\n", "new Old OLD\n", 0},
    {"ignore_case", {"-i", "old", "new"}, "old Old OLD\n", "new new new\n", 0},
    {"nothing_matched_passes_through_with_0",
     {"absent", "new"},
     "old\r\nno end",
     "old\r\nno end",
     0},
    {"every_byte_kept_without_a_final_lf",
     {"old", "new"},
     std::string("a\0old\r\nold", 10),
     std::string("a\0new\r\nnew", 10),
     0},
    {"at_most_n_replacements", {"-m", "2", "old", "new"}, "old old\nold\n", "new new\nold\n", 0},
    {"at_most_n_by_lines", {"-m", "1", "-E", "o(l)d", "n$1w"}, "old old\n", "nlw old\n", 0},
    {"a_pattern", {"-E", "(o)ld", "$1k"}, "old bold\n", "ok bok\n", 0},
    {"a_cr_no_lf_follows_is_a_character",
     {"-E", "(.)$", "[$1]"},
     "first\r\nlast\r",
     "firs[t]\r\nlast[\r]",
     0},
    {"whole_words", {"-w", "old", "new"}, "old bold old_\n", "new bold old_\n", 0},
    // The declaration is read as a page's: the text is converted into the page's encoding.
    {"declared_encoding",
     {"caf\xC3\xA9", "bar"},
     latin1Page,
     "<meta charset=\"windows-1252\">\nbar old\n",
     0},
    // Nothing declared and not UTF-8: windows-1252, decided on the whole stream.
    {"undeclared_legacy_bytes", {"caf\xC3\xA9", "bar"}, undeclaredLatin1, "bar bar\n", 0},
    {"undeclared_utf8", {"caf\xC3\xA9", "bar"}, "caf\xC3\xA9\n", "bar\n", 0},
    {"forced_encoding",
     {"--encoding", "windows-1252", "caf\xC3\xA9", "bar"},
     undeclaredLatin1,
     "bar bar\n",
     0},
};

class cli_filter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(cli_filter, replaces_from_standard_input_to_standard_output) {
    const FilterCase& c = GetParam();
    for (const bool pipe : {false, true}) {
        Filtered f;
        const Outcome run = pipe ? f.throughPipe(c.input, c.args) : f.fromFile(c.input, c.args);
        EXPECT_EQ(run.status, c.status) << run.err << (pipe ? " (pipe)" : " (file)");
        EXPECT_EQ(run.out, c.output) << (pipe ? "pipe" : "file");
        EXPECT_EQ(run.err, "");
        f.expectNothingWritten();
    }
}

INSTANTIATE_TEST_SUITE_P(cases, cli_filter, ::testing::ValuesIn(filterCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An input far larger than the filter's buffers goes through in bounded memory, with every
// occurrence across the buffers' seams replaced. The input is written a line at a time, so
// that the test's own memory, which the forked child starts with, stays small.
TEST(cli_filter_size, a_large_stream_keeps_memory_bounded) {
    const std::string line = "a line with an old text in it, and one more old one\n";
    const std::string replaced = "a line with an new text in it, and one more new one\n";
    constexpr std::size_t lines = 1300000; // some 64 MiB
    CliSite s;
    {
        std::ofstream input(s.temp / "input", std::ios::binary);
        for (std::size_t i = 0; i < lines; ++i)
            input << line;
    }
    const Outcome run = runProgram(
        "/bin/sh",
        {"-c", "cat \"$1\" | \"$0\" old new", WENDRIX_CLI_PATH, (s.temp / "input").string()},
        s.session());
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.out.size(), lines * replaced.size());
    std::size_t wrong = 0;
    for (std::size_t at = 0; at < run.out.size(); at += replaced.size())
        wrong += run.out.compare(at, replaced.size(), replaced) != 0;
    EXPECT_EQ(wrong, 0u) << "lines not replaced as they should be";
    if (underAddressSanitizer)
        GTEST_SKIP() << "the output was checked; its memory is no measure under "
                        "AddressSanitizer";
    EXPECT_LT(run.peakKb, 24 << 10) << "memory grew with the input";
}

// PCRE2's limit on a late line stops the filter there: what went out before is kept, and the
// message says the output is incomplete from that line on, not that the input was left as
// it was. The exit status is 2, as for any output that is not whole.
TEST(cli_filter_late_failure, says_where_the_output_stops) {
    std::string input, output;
    constexpr int before = 100'000; // far more than a buffer of output
    for (int line = 1; line <= before; ++line) {
        input += "line " + std::to_string(line) + " aaa\n";
        output += "line " + std::to_string(line) + " x\n";
    }
    input += std::string(100'000, 'a') + "b\n" + "after aaa\n";
    const std::string hard = std::to_string(before + 1);
    const std::string cause = "wendrix-cli: standard input: the search pattern needs too much "
                              "work on line " +
                              hard + " (PCRE2's match limit)\n";
    const std::string cut = "wendrix-cli: standard input: the output is incomplete at line " +
                            hard + ": only the lines before it are whole\n";
    for (const bool pipe : {false, true}) {
        Filtered f;
        const std::vector<std::string> args{"-E", "(a+)+$", "x"};
        const Outcome run = pipe ? f.throughPipe(input, args) : f.fromFile(input, args);
        const char* how = pipe ? " (pipe)" : " (file)";
        EXPECT_EQ(run.status, 2) << how;
        EXPECT_TRUE(run.out == output)
            << run.out.size() << " bytes out of " << output.size() << how;
        EXPECT_EQ(run.err, cause + cut) << how;
        f.expectNothingWritten();
    }
}

struct RefusedCase {
    const char* name;
    friend void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }
    std::vector<std::string> args;
    std::string says;
};

const std::vector<RefusedCase> refusedCases{
    {"backup", {"-b", "old", "new"}, "--backup cannot be used when filtering"},
    {"backup_suffix",
     {"--backup-suffix", ".bak", "old", "new"},
     "--backup-suffix cannot be used when filtering"},
    {"diff", {"--diff", "old", "new"}, "--diff cannot be used when filtering"},
    {"keep_times", {"--keep-times", "old", "new"}, "--keep-times cannot be used"},
    {"recursive", {"-r", "old", "new"}, "--recursive cannot be used"},
    {"depth", {"-d", "2", "old", "new"}, "--depth cannot be used"},
    {"exclude", {"--exclude", "*.bak", "old", "new"}, "--exclude cannot be used"},
    {"exclude_dir", {"--exclude-dir", "cache", "old", "new"}, "--exclude-dir cannot be used"},
    {"pairs_from_standard_input", {"-f", "-"}, "-f - cannot be used"},
    {"redirect_rules",
     {"--address", "-f", "map.tsv", "--write-redirects", "nginx:rules.conf"},
     "--write-redirects cannot be used"},
    {"undo", {"old", "new", "--undo"}, "--undo takes no SEARCH, REPLACE or PATH"},
};

class cli_filter_refused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(cli_filter_refused, exits_2_and_writes_nothing) {
    const RefusedCase& c = GetParam();
    Filtered f;
    const Outcome run = f.fromFile("old\n", c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "") << "nothing filtered";
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    f.expectNothingWritten();
}

INSTANTIATE_TEST_SUITE_P(cases, cli_filter_refused, ::testing::ValuesIn(refusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The pairs come from a file while the text comes in on standard input.
TEST(cli_filter_pairs, pairs_from_a_file_filter_standard_input) {
    Filtered f;
    writeFile(f.s.temp / "pairs.tsv", "a\tb\nb\ta\n");
    const Outcome run = f.fromFile("a b ab\n", {"-f", (f.s.temp / "pairs.tsv").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "b a ba\n");
}

} // namespace
} // namespace wendrix::testing
