/*
 * Runs the command-line program with --diff on pages planted in a CliSite and checks the unified
 * diff that comes out. Some tests compare it with fixed text. The patch tests go full circle: a
 * dry run on one tree gives the diff, patch applies it to that same tree, a real run changes a
 * twin tree, and both must then hold the same bytes. The rest check peak memory on one very long
 * line and when the diff is coloured.
 */
#include "CliFixtures.h"
#include "support/ChildProcess.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

TEST(cli_diff, hunks_have_three_lines_of_context_and_mark_a_missing_final_lf) {
    CliSite s;
    // Changes eight lines apart get hunks of their own; six apart share one.
    plant(s.site,
          {{"p.htm", "old\n2\n3\n4\n5\n6\n7\n8\n9\nold\n11\n12\n13\n14\n15\n16\n17\n18\nold"},
           {"q.htm", "old\n2\n3\n4\n5\n6\n7\nOld\n9\n10\n11\n12\n"}});

    const Outcome run =
        runCli({"-q", "-n", "-i", "--diff", "old", "new", s.site.string()}, s.session());

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "--- a/p.htm\n+++ b/p.htm\n"
              "@@ -1,4 +1,4 @@\n-old\n+new\n 2\n 3\n 4\n"
              "@@ -7,7 +7,7 @@\n 7\n 8\n 9\n-old\n+new\n 11\n 12\n 13\n"
              "@@ -16,4 +16,4 @@\n 16\n 17\n 18\n-old\n\\ No newline at end of file\n"
              "+new\n\\ No newline at end of file\n"
              "--- a/q.htm\n+++ b/q.htm\n"
              "@@ -1,11 +1,11 @@\n-old\n+new\n 2\n 3\n 4\n 5\n 6\n 7\n-Old\n+new\n 9\n 10\n"
              " 11\n");
}

// With --diff the result lines and the summary go to standard error, where a pipe to patch or
// a pager does not take them: the diff is what -q would print, the rest what a run prints
// without --diff.
TEST(cli_diff, keeps_standard_output_for_the_diff_alone) {
    CliSite s;
    plant(s.site, {{"p.htm", "old\n"}, {"q.htm", "keep\nold old\n"}});
    // Adds -n to each of the three runs, so the pages stay as planted and the outputs can be
    // compared with one another.
    const auto run = [&](std::vector<std::string> args) {
        args.insert(args.end(), {"-n", "old", "new", s.site.string()});
        return runCli(args, s.session());
    };

    const Outcome diff = run({"--diff"});
    const Outcome quiet = run({"-q", "--diff"});
    const Outcome plain = run({});

    EXPECT_EQ(diff.status, 0) << diff.err;
    // Two empty outputs would be equal as well, so this and the check on plain.out keep the
    // comparisons from passing on nothing.
    EXPECT_NE(quiet.out, "");
    EXPECT_EQ(diff.out, quiet.out);
    EXPECT_NE(plain.out, "");
    EXPECT_EQ(diff.err, plain.out);
}

// Pages of every line-end kind, with changes at the ends, close together and far apart.
Tree generatedTree() {
    // The fixed seed makes each call return the same tree. The patch test relies on that: it calls
    // this once for each of its two trees and again for the comparison.
    std::mt19937 random(12);
    const std::vector<std::string> words{"old", "OLD", "keep", "", "x old y", "<a href=\"old\">"};
    // A space, a double quote, an upper-case extension and two levels of directories put the file
    // names in the diff's headers to the test as well.
    const std::vector<std::string> names{"a.htm",       "b c.htm",     "q\"uote.html", "l1/d.htm",
                                         "l1/l2/e.htm", "l1/l2/f.HTM", "g.htm",        "none.htm"};
    Tree tree;
    for (std::size_t n = 0; n < names.size(); ++n) {
        // Pages 0, 3 and 6 get CR LF, the others LF.
        const std::string end = n % 3 == 0 ? "\r\n" : "\n";
        std::string page;
        const int lines = 5 + static_cast<int>(random() % 60);
        for (int i = 0; i < lines; ++i) {
            // The first and the last line are changed whatever the draw, so hunks touch both ends
            // of a page. In none.htm no line is, so it holds nothing that the searches below would
            // find.
            const bool change = random() % 7 == 0 || i == 0 || i == lines - 1;
            page += (change && names[n] != "none.htm") ? words[random() % words.size()] + " old"
                                                       : "line " + std::to_string(i);
            // Pages with an odd index end without a line end: l1/d.htm, at index 3, has CR LF
            // between its lines and nothing after the last.
            if (i + 1 < lines || n % 2 == 0)
                page += end;
        }
        tree[names[n]] = page;
    }
    return tree;
}

// Pages that are links inside the tree: the run rewrites the files they lead to, so the
// diff must name those, or patch refuses the link.
void addLinks(const fs::path& root) {
    fs::create_symlink("l1/l2/e.htm", root / "link.htm");
    // The absolute link is built from the root it is given, so each of the twin trees links into
    // itself and not into the other.
    fs::create_symlink(fs::canonical(root) / "l1" / "d.htm", root / "l1" / "absolute.htm");
}

struct PatchCase {
    const char* name;
    // GoogleTest calls PrintTo to show a parameter, so a failure names the case.
    friend void PrintTo(const PatchCase& c, std::ostream* out) { *out << c.name; }
    std::string search;
    std::string replace;
    std::vector<std::string> options{};
};

class cli_diff_patch : public ::testing::TestWithParam<PatchCase> {};

TEST_P(cli_diff_patch, applied_with_patch_gives_the_bytes_of_the_run) {
    if (!fs::exists(WENDRIX_PATCH_PATH))
        GTEST_SKIP() << "patch is not installed (scripts/install-deps.sh installs it)";
    const PatchCase& c = GetParam();
    CliSite s;
    const fs::path patched = s.temp / "patched", run = s.temp / "run";
    plant(patched, generatedTree());
    plant(run, generatedTree());
    addLinks(patched);
    addLinks(run);

    // The case's own options go before the search text. Depth 2 is needed to reach the pages in
    // l1/l2.
    const auto withOptions = [&](std::vector<std::string> args, const fs::path& dir) {
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.insert(args.end(), {"-d", "2", c.search, c.replace, dir.string()});
        return args;
    };
    // Runs without -q: the result lines go to standard error, so dry.out must be a diff that patch
    // can read as it is.
    const Outcome dry = runCli(withOptions({"-n", "--diff"}, patched), s.session());
    ASSERT_EQ(dry.status, 0) << dry.err;
    writeFile(s.temp / "change.diff", dry.out);
    // -p1 strips the a/ and b/ in front of the names, and -d makes patch resolve what is left
    // below the patched tree.
    const Outcome patch = runProgram(WENDRIX_PATCH_PATH, {"-p1", "-s", "-d", patched.string(), "-i",
                                                          (s.temp / "change.diff").string()});
    ASSERT_EQ(patch.status, 0) << patch.out << patch.err;
    const Outcome real = runCli(withOptions({"-q"}, run), s.session());
    ASSERT_EQ(real.status, 0) << real.err;

    EXPECT_NE(contents(run), generatedTree());
    EXPECT_EQ(contents(patched), contents(run));
}

// An empty replacement shortens lines, and one with line ends turns a line into several, which
// shifts the line numbers of later hunks. The pattern needs a space or the line's end after the
// word, so in a line made from the link text it takes the last "old" but not the quoted one. The
// case names become test names, so they keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    texts, cli_diff_patch,
    ::testing::Values(PatchCase{"plain", "old", "new"}, PatchCase{"emptied", "old", ""},
                      PatchCase{"with_line_ends", "OLD", "two\nlines\r\n"},
                      PatchCase{"pattern", "(o)l(d)( |$)", "$2-${1}$$$3", {"-E"}},
                      PatchCase{"whole_words", "old", "new", {"-w"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(cli_diff, names_the_file_a_link_leads_to_below_the_directory) {
    CliSite s;
    plant(s.site, {{"sub/real.htm", "old\n"}, {"other/x.htm", "old\n"}});
    fs::create_symlink("sub/real.htm", s.site / "a.htm");
    fs::create_symlink(fs::canonical(s.site) / "other" / "x.htm", s.site / "b.htm");

    const Outcome run = runCli({"-q", "-n", "--diff", "old", "new", s.site.string()}, s.session());

    EXPECT_EQ(run.status, 0) << run.err;
    // The order follows the links, a.htm before b.htm, though by their own names other/x.htm would
    // come before sub/real.htm.
    EXPECT_EQ(run.out, "--- a/sub/real.htm\n+++ b/sub/real.htm\n@@ -1,1 +1,1 @@\n-old\n+new\n"
                       "--- a/other/x.htm\n+++ b/other/x.htm\n@@ -1,1 +1,1 @@\n-old\n+new\n");
}

TEST(cli_diff, leaves_out_a_page_whose_save_failed) {
    CliSite s;
    plant(s.site, {{"a.htm", "old\n"}, {"b.htm", "old\n"}, {"c.htm", "old\n"}});
    // A directory where the backup of b.htm must go: its backup, so its save, fails.
    fs::create_directories(s.backups / "b.htm.kopie" / "in-the-way");

    // A real run, without -n: the diff has to tell what was saved, not what was meant to be.
    const Outcome run = runCli({"-q", "-b", "--diff", "old", "new", s.site.string()}, s.session());

    // One failed page gives status 2 but does not stop the run: c.htm, which comes after it, is
    // still changed.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(contents(s.site), (Tree{{"a.htm", "new\n"}, {"b.htm", "old\n"}, {"c.htm", "new\n"}}));
    EXPECT_NE(run.err.find((s.site / "b.htm").string()), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "--- a/a.htm\n+++ b/a.htm\n@@ -1,1 +1,1 @@\n-old\n+new\n"
                       "--- a/c.htm\n+++ b/c.htm\n@@ -1,1 +1,1 @@\n-old\n+new\n");
}

// Lines longer than the diff keeps in memory: changed alone, changed in a row, and as context.
TEST(cli_diff_long_lines, applied_with_patch_give_the_bytes_of_the_run) {
    if (!fs::exists(WENDRIX_PATCH_PATH))
        GTEST_SKIP() << "patch is not installed (scripts/install-deps.sh installs it)";
    const std::string block(1 << 20, 'x');
    const Tree tree{{"a.htm", block + " old " + block + "\n" + block + "\nshort\n" + block +
                                  "old\r\nold" + block + "\nold\n" + block + "\nend\n" + block},
                    {"b.htm", "old " + block}};
    CliSite s;
    const fs::path patched = s.temp / "patched", run = s.temp / "run";
    plant(patched, tree);
    plant(run, tree);

    // The replacement holds a line end, so every changed line becomes two, cut in the middle of
    // the long text.
    const Outcome dry =
        runCli({"-q", "-n", "--diff", "old", "two\nlines", patched.string()}, s.session());
    ASSERT_EQ(dry.status, 0) << dry.err;
    writeFile(s.temp / "change.diff", dry.out);
    const Outcome patch = runProgram(WENDRIX_PATCH_PATH, {"-p1", "-s", "-d", patched.string(), "-i",
                                                          (s.temp / "change.diff").string()});
    ASSERT_EQ(patch.status, 0) << patch.out << patch.err;
    ASSERT_EQ(runCli({"-q", "old", "two\nlines", run.string()}, s.session()).status, 0);

    EXPECT_EQ(contents(patched), contents(run));
    EXPECT_TRUE(contents(s.backups).empty()) << "the diff's own files are gone";
}

// The pass holds the line and its case-folded copy; the diff must hold no more of it.
TEST(cli_diff_long_lines, a_page_of_one_long_line_takes_twice_the_line_at_most) {
    CliSite s;
    constexpr std::size_t lineSize = 64 << 20;
    {
        // The page is written in chunks of 1024 bytes, 65536 of them, with no line end anywhere.
        // The inner block closes the stream, so the page is complete before the run reads it.
        std::ofstream page(s.site / "big.htm", std::ios::binary);
        const std::string chunk = std::string(1020, 'x') + "old ";
        for (std::size_t written = 0; written < lineSize; written += chunk.size())
            page << chunk;
    }
    // exec puts the program in the shell's place, and /dev/null takes the diff, so the test does
    // not have to collect it.
    const Outcome run = runProgram("/bin/sh",
                                   {"-c", "exec \"$0\" -q -n --diff old new \"$1\" >/dev/null",
                                    WENDRIX_CLI_PATH, s.site.string()},
                                   s.session());

    EXPECT_EQ(run.status, 0) << run.err;
    if (underAddressSanitizer)
        GTEST_SKIP() << "the run was checked; its memory is no measure under AddressSanitizer, "
                        "which adds shadow memory and holds freed blocks back";
    // Twice 64 MiB for the line and its copy plus 24 MiB for the rest is 152 MiB, or 155648 in the
    // KiB that peakKb counts.
    EXPECT_LE(run.peakKb, static_cast<long>((2 * lineSize + (24 << 20)) >> 10));
}

struct ColourCase {
    const char* name;
    friend void PrintTo(const ColourCase& c, std::ostream* out) { *out << c.name; }
    std::vector<std::string> options;
    // Whether standard output is a terminal; coloured is what the run is then expected to do.
    bool terminal;
    bool coloured;
};

class cli_diff_colour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(cli_diff_colour, only_on_a_terminal_unless_asked) {
    const ColourCase& c = GetParam();
    CliSite s;
    plant(s.site, {{"a.htm", "old\n"}});
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"-q", "-n", "--diff", "old", "new", s.site.string()});
    std::string shown;
    if (c.terminal) {
        // Standard output on the terminal: the run is started through a shell there.
        Session session = s.session();
        session.terminal = true;
        std::string command = "exec \"$0\"";
        // Passes each argument as a quoted positional parameter. The longest case has 8 arguments,
        // so one digit is enough; a shell reads $10 as $1 followed by a 0.
        for (std::size_t i = 0; i < args.size(); ++i)
            command += " \"$" + std::to_string(i + 1) + "\"";
        std::vector<std::string> shellArgs{"-c", command + " >/dev/tty", WENDRIX_CLI_PATH};
        shellArgs.insert(shellArgs.end(), args.begin(), args.end());
        shown = runProgram("/bin/sh", shellArgs, session).terminal;
    } else {
        shown = runCli(args, s.session()).out;
    }
    EXPECT_NE(shown.find("old"), std::string::npos) << shown;
    // Escape code 31 is red and the empty code resets it. The text is searched for, not compared
    // whole, because a terminal may turn LF into CR LF.
    EXPECT_EQ(shown.find("\x1b[31m-old\x1b[m") != std::string::npos, c.coloured) << shown;
    if (!c.coloured) {
        EXPECT_EQ(shown.find('\x1b'), std::string::npos) << shown;
    }
}

// The option is given once with an equals sign and once as two arguments, so both spellings are
// covered.
INSTANTIATE_TEST_SUITE_P(
    cases, cli_diff_colour,
    ::testing::Values(ColourCase{"pipe", {}, false, false},
                      ColourCase{"pipe_always", {"--color=always"}, false, true},
                      ColourCase{"terminal", {}, true, true},
                      ColourCase{"terminal_never", {"--color", "never"}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wendrix::testing
