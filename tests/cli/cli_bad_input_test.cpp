/*
 * Runs the program with arguments it must refuse, and checks that it exits with 2, says why and
 * leaves the site as it was. Each row of a table gives the arguments and a piece of the expected
 * message, with SITE standing for a directory that is planted anew for each test. Two tests go
 * through the same table: one reads standard error, the other adds --json and compares the error
 * object with what standard error said. A last test stands apart from the table and reads the
 * output of --help and -V, which must exit with 0.
 */
#include "CliFixtures.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace wendrix::testing {
namespace {

// One refused command line. A new row needs no other code, since both parameterised tests take it
// up from the table.
struct BadInput {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    // Lets GoogleTest show a failing row by its name instead of its raw bytes.
    friend void PrintTo(const BadInput& c, std::ostream* out) { *out << c.name; }
    std::vector<std::string> args; // SITE stands for the site's directory
    std::string says;              // part of the message on standard error
};

// The last field is looked for anywhere in the message, so a row gives just enough to tell its
// error from the others. The rows on suffixes turn on the name a backup would get: .bak after
// x.htm gives x.htm.bak, which the pattern *.htm* would take for a page in a later run, so the
// suffix is refused before any page is read.
const std::vector<BadInput> badInputs{
    {"empty_search", {"", "new", "SITE"}, "There is nothing to search for"},
    {"no_replacement", {"old"}, "REPLACE is required"},
    {"no_texts", {}, "SEARCH is required"},
    {"missing_directory", {"old", "new", "SITE", "SITE/nowhere"}, "does not exist: SITE/nowhere"},
    {"neither_page_nor_directory",
     {"old", "new", "/dev/null"},
     "Neither a page nor a directory: /dev/null"},
    {"no_path_and_nothing_piped_in", {"old", "new"}, "no PATH given: name '.' for the working"},
    {"depth_below_0", {"-d", "-1", "old", "new", "SITE"}, "--depth: -1 is below 0"},
    {"max_count_0", {"-m", "0", "old", "new", "SITE"}, "--max-count: 0 is not a whole number"},
    {"max_count_negative",
     {"--max-count=-3", "old", "new", "SITE"},
     "--max-count: -3 is not a whole number"},
    {"max_count_not_a_number", {"-m", "many", "old", "new", "SITE"}, "many is not a whole number"},
    {"both_cases", {"-i", "-c", "old", "new", "SITE"}, "-i and -c ask for opposite cases"},
    {"address_as_a_pattern",
     {"--address", "-E", "old.example", "new.example", "SITE"},
     "--regex cannot be used with --address"},
    {"address_as_whole_words",
     {"-w", "--address", "old.example", "new.example", "SITE"},
     "--word-regexp cannot be used with --address"},
    {"address_in_either_case",
     {"--address", "-i", "old.example", "new.example", "SITE"},
     "--ignore-case cannot be used with --address"},
    {"address_in_exact_case",
     {"--address", "-c", "old.example", "new.example", "SITE"},
     "--case-sensitive cannot be used with --address"},
    {"address_beside_a_plan",
     {"--apply", "SITE/plan.jsonl", "--address"},
     "--apply cannot be used with --address"},
    {"scripts_without_links",
     {"--in-scripts", "old", "new", "SITE"},
     "--in-scripts needs --links-only"},
    {"links_beside_a_plan",
     {"--apply", "SITE/plan.jsonl", "--links-only"},
     "--apply cannot be used with --links-only"},
    {"scripts_beside_a_plan",
     {"--apply", "SITE/plan.jsonl", "--links-only", "--in-scripts"},
     "--apply cannot be used with --in-scripts"},
    {"undo_with_texts", {"old", "new", "--undo"}, "--undo takes no SEARCH, REPLACE or PATH"},
    {"list_with_a_path", {"--list-runs", "SITE"}, "--list-runs takes no SEARCH, REPLACE or PATH"},
    {"file_list_and_paths",
     {"--files0-from", "SITE/a.htm", "old", "new", "SITE"},
     "--files0-from takes its PATHs from FILE alone"},
    {"file_list_missing",
     {"--files0-from", "SITE/nowhere", "old", "new"},
     "--files0-from SITE/nowhere: File not found"},
    // The terminal's own range, not the window's, which goes below 0.
    {"depth_not_a_number",
     {"-d", "two", "old", "new", "SITE"},
     "--depth: two is not a whole number from 0 to"},
    {"depth_a_fraction",
     {"--depth=1.5", "old", "new", "SITE"},
     "--depth: 1.5 is not a whole number from 0 to"},
    {"depth_empty", {"--depth=", "old", "new", "SITE"}, "is not a whole number from 0 to"},
    {"depth_out_of_range",
     {"-d", "40000", "old", "new", "SITE"},
     "--depth: 40000 is not a whole number from 0 to"},
    {"ask_without_terminal", {"--ask", "old", "new", "SITE"}, "--ask needs a terminal"},
    {"unknown_option", {"--frobnicate", "old", "new", "SITE"}, "not expected: --frobnicate"},
    {"unknown_colour",
     {"--color=sometimes", "old", "new", "SITE"},
     "--color: sometimes is not one of auto, always, never"},
    {"unknown_encoding",
     {"--encoding", "klingon", "old", "new", "SITE"},
     "unknown encoding: klingon"},
    {"encoding_not_rewritten", {"--encoding=utf-16le", "old", "new", "SITE"}, "not rewritten"},
    {"undo_of_no_number", {"--undo", "last"}, "a run is named by its number: last"},
    {"exclude_of_the_start",
     {"--exclude", "./", "old", "new", "SITE"},
     "--exclude: './' names the start directory itself"},
    {"exclude_of_the_start_dot", {"--exclude=.", "old", "new", "SITE"}, "'.' names the start"},
    {"exclude_of_nothing", {"--exclude", "", "old", "new", "SITE"}, "'' names the start"},
    {"exclude_dir_of_the_root",
     {"--exclude-dir", "/", "old", "new", "SITE"},
     "--exclude-dir: '/' names the start directory itself"},
    {"too_many_texts_for_a_directory", {"old", "new", "SITE", "more"}, "does not exist: more"},
    {"pattern_not_valid", {"-E", "a(b", "x", "SITE"}, "The search pattern is not valid"},
    {"backup_suffix_empty",
     {"--backup-suffix", "", "old", "new", "SITE"},
     "--backup-suffix: the backups' suffix is empty"},
    {"backup_suffix_out_of_the_directory",
     {"--backup-suffix", "/../../x", "old", "new", "SITE"},
     "--backup-suffix: the backups' suffix /../../x holds a '/'"},
    {"backup_suffix_of_pages_to_be",
     {"-p", "*.htm*", "--backup-suffix", ".bak", "old", "new", "SITE"},
     "x.htm.bak matches the page pattern *.htm*"},
    {"backup_suffix_of_html_pages",
     {"--backup-suffix", "l", "old", "new", "SITE"},
     "x.html matches the page pattern *.htm"},
    {"backup_suffix_of_another_pattern",
     {"-p", "*.htm", "-p", "*.bak", "--backup-suffix=.bak", "old", "new", "SITE"},
     "matches the page pattern *.bak"},
    {"backup_suffix_beside_backup",
     {"-b", "--backup-suffix", ".bak", "old", "new", "SITE"},
     "--backup cannot be used with --backup-suffix"},
};

// Keeps the site and the filling in of SITE in one place, so that both tests run a row with the
// same arguments.
class cli_bad_input : public ::testing::TestWithParam<BadInput> {
protected:
    // The page holds the very text that many rows search for, so a run that went ahead in spite of
    // the bad argument would change it and be noticed.
    void SetUp() override { plant(s.site, {{"a.htm", "old\n"}}); }
    // Works on its own copy of the text, so the table keeps its placeholders for the next test.
    // The search begins again from the start after each replacement, which relies on the
    // directory's path not holding SITE itself.
    std::string withSite(std::string text) const {
        // The position is set in the condition before it is read, and 4 is the length of SITE. In
        // SITE/plan.jsonl it is found at 0, the path takes its place, and the next search ends the
        // loop.
        for (std::size_t at; (at = text.find("SITE")) != std::string::npos;)
            text.replace(at, 4, s.site.string());
        return text;
    }
    // Fills in each argument by itself, so a path with spaces stays one argument. An argument
    // without SITE, such as old or an empty string, passes unchanged, and a row without arguments
    // gives an empty list.
    std::vector<std::string> args() const {
        std::vector<std::string> args;
        for (const std::string& arg : GetParam().args)
            args.push_back(withSite(arg));
        return args;
    }
    CliSite s;
};

TEST_P(cli_bad_input, exits_2_with_a_message_and_touches_nothing) {
    // Covers the whole temporary directory, and must be taken before the run. The times reveal a
    // file rewritten with the same text, which a comparison of contents would let through.
    const auto timesBefore = modificationTimes(s.temp.path());

    const Outcome run = runCli(args(), s.session());

    EXPECT_EQ(run.status, 2);
    // The expected text goes through withSite too, because some messages name a path: SITE/nowhere
    // has to become the real one before it can match.
    EXPECT_NE(run.err.find(withSite(GetParam().says)), std::string::npos) << run.err;
    EXPECT_TRUE(run.err.starts_with("wendrix-cli: ")) << run.err;
    // Without --json the error goes to standard error alone, so a script reading the output gets
    // nothing it could take for a result.
    EXPECT_EQ(run.out, "");
    // The comparison begins one level above the site, so a file left beside the site fails the
    // test as well as one left in it.
    EXPECT_EQ(contents(s.temp.path()), (Tree{{"site/a.htm", "old\n"}}));
    EXPECT_EQ(modificationTimes(s.temp.path()), timesBefore);
}

// With --json a script reads the error too: one object on standard output, and no summary.
// --json comes last, after what is wrong, so that an error met before it is read counts.
TEST_P(cli_bad_input, with_json_is_also_one_error_object) {
    // A copy of the row's arguments with --json at the end; for the row without arguments it is
    // the only one.
    std::vector<std::string> withJson = args();
    withJson.emplace_back("--json");

    const Outcome run = runCli(withJson, s.session());

    EXPECT_EQ(run.status, 2);
    // Keeps the first line, as more may follow the message itself. Without a line end, find gives
    // npos and substr takes the whole text.
    const std::string said = run.err.substr(0, run.err.find('\n'));
    // Ends the test if the prefix is absent, since the substr below skips its length and would
    // throw on a shorter text.
    ASSERT_TRUE(said.starts_with("wendrix-cli: ")) << run.err;
    EXPECT_EQ(linesOf(run.out).size(), 1u) << run.out;
    nlohmann::json object;
    // parse throws when the text is not exactly one JSON value, empty output included; the
    // assertion turns that into a failure that shows the text.
    ASSERT_NO_THROW(object = nlohmann::json::parse(run.out)) << run.out;
    // Whole objects are compared, so an extra or absent key fails too. The message must equal the
    // first line of standard error without the program's name, and path is null even in rows whose
    // message names a path.
    EXPECT_EQ(object, (nlohmann::json{{"type", "error"},
                                      {"path", nullptr},
                                      {"message", said.substr(std::string("wendrix-cli: ").size())},
                                      {"exit_status", 2}}));
    EXPECT_EQ(contents(s.temp.path()), (Tree{{"site/a.htm", "old\n"}}));
}

// Runs both tests above once for each row, with the row's name at the end of the test's name, so
// that one row can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(cases, cli_bad_input, ::testing::ValuesIn(badInputs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(cli_help, describes_every_option_and_exits_0) {
    const Outcome help = runCli({"--help"});
    EXPECT_EQ(help.status, 0);
    // The options stand as the help prints them, short and long name together with the name of the
    // value, so a change to any of the three shows up here. Filter mode and Exit status are
    // passages of the help, not options.
    for (const char* option : {"-d,--depth N",       "-c,--case-sensitive",
                               "-i,--ignore-case",   "-r,--recursive",
                               "-m,--max-count N",   "--exclude GLOB",
                               "--exclude-dir GLOB", "--files0-from FILE",
                               "--keep-times",       "Filter mode",
                               "-a,--ask",           "-b,--backup",
                               "-n,--dry-run",       "--diff",
                               "-p,--pattern GLOB",  "-q,--quiet",
                               "--color WHEN",       "--encoding NAME",
                               "--no-journal",       "--list-runs",
                               "--undo [RUN]",       "-h,--help",
                               "-V,--version",       "--address",
                               "--links-only",       "--in-scripts",
                               "Exit status"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    // Here the find must fail: neither label may appear anywhere in the help.
    for (const char* label : {"Excludes", "Needs"})
        EXPECT_EQ(help.out.find(label), std::string::npos)
            << "an option's own help says what it needs and cannot go with, in the language in "
               "use: "
            << label;
    EXPECT_EQ(help.out.find("--completions"), std::string::npos) << "the build's own option";
    const Outcome version = runCli({"-V"});
    EXPECT_EQ(version.status, 0);
    // Only the beginning is compared, so the test holds whatever version number follows.
    EXPECT_TRUE(version.out.starts_with("wendrix-cli ")) << version.out;
}

} // namespace
} // namespace wendrix::testing
