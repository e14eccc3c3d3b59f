// A replacement written in sed's habits (\1 and & with -E, $1 without it) is written as it
// is, as Wendrix always wrote it, and warned of once on standard error.

#include "CliFixtures.h"

#include <gtest/gtest.h>

namespace wendrix::testing {
namespace {

struct HabitCase {
    const char* name;
    friend void PrintTo(const HabitCase& c, std::ostream* out) { *out << c.name; }
    std::vector<std::string> args;
    std::vector<std::string> named; // what the warning names; none: no warning
};

const std::vector<HabitCase> habitCases{
    {"a_sed_group", {"-E", "(o)ld", "<\\1>"}, {"\\1", "$1"}},
    {"group_zero", {"-E", "old", "\\0"}, {"\\0", "$0"}},
    {"a_sed_whole_match", {"-E", "old", "[&]"}, {"&", "$0"}},
    {"an_ampersand_at_the_end", {"-E", "old", "a&"}, {"&", "$0"}},
    {"a_query_separator", {"-E", "old", "?a=1&b=2"}, {}},
    {"a_character_reference", {"-E", "old", "&amp;&#38;&;"}, {}},
    {"a_backslash_without_a_digit", {"-E", "old", "\\n"}, {}},
    {"a_pattern_group", {"-E", "(o)ld", "$1${1}"}, {}},
    {"a_group_in_a_literal_run", {"old", "<$12>"}, {"$12", "-E"}},
    {"a_named_group_in_a_literal_run", {"old", "${name}"}, {"${name}", "-E"}},
    {"a_dollar_in_a_literal_run", {"old", "$$ $"}, {}},
    {"sed_habits_in_a_literal_run", {"old", "\\1&"}, {}},
};

class cli_replacement_habits : public ::testing::TestWithParam<HabitCase> {};

TEST_P(cli_replacement_habits, are_written_as_they_are_and_warned_of) {
    const HabitCase& c = GetParam();
    CliSite s;
    writeFile(s.temp / "input", "old\n");
    Session session = s.session();
    session.input = (s.temp / "input").string();

    const Outcome run = runCli(c.args, session);

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out, "old\n");
    if (c.named.empty()) {
        EXPECT_EQ(run.err, "");
        return;
    }
    EXPECT_EQ(linesOf(run.err).size(), 1u) << run.err;
    for (const std::string& named : c.named)
        EXPECT_NE(run.err.find(named), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(cases, cli_replacement_habits, ::testing::ValuesIn(habitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A run over many pages, with its pairs from a file and JSON on standard output, warns once,
// on standard error alone, and only where it is not asked to be quiet.
TEST(cli_replacement_habits_run, warn_once_on_standard_error) {
    CliSite s;
    plant(s.site, {{"a.htm", "old\nold\n"}, {"b.htm", "old\n"}});
    writeFile(s.temp / "pairs.tsv", "o(l)d\t\\1\nx\t&\n");
    const auto run = [&](std::vector<std::string> args) {
        args.insert(args.end(),
                    {"-n", "-E", "-f", (s.temp / "pairs.tsv").string(), s.site.string()});
        return runCli(args, s.session());
    };

    const Outcome json = run({"--json"});
    const Outcome quiet = run({"-q"});

    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(linesOf(json.err).size(), 2u) << json.err; // \1, and &
    EXPECT_EQ(json.out.find("replacement holds"), std::string::npos) << json.out;
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err, "");
}

} // namespace
} // namespace wendrix::testing
