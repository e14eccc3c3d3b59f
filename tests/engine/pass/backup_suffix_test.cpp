#include "wendrix/fs/DirectoryListing.h"
#include "wendrix/pass/BackupSuffix.h"
#include "wendrix/seam/BackupMessages.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wendrix::testing {
namespace {

using namespace std::string_literals;

// A suffix and the patterns of a run; takenBy names the pattern that would take the backups
// as pages (null: none does).
struct SuffixCase {
    const char* name;
    friend void PrintTo(const SuffixCase& c, std::ostream* out) { *out << c.name; }
    std::string suffix;
    std::vector<std::string> patterns;
    const char* takenBy;
};

class backup_suffix : public ::testing::TestWithParam<SuffixCase> {};

// The refusal names a backup that the pattern takes, as the listing would take it.
TEST_P(backup_suffix, is_refused_where_the_patterns_would_take_the_backups_as_pages) {
    const SuffixCase& c = GetParam();
    const std::string refusal = backupSuffixRefusal(c.suffix, c.patterns);
    if (!c.takenBy) {
        EXPECT_EQ(refusal, "");
        return;
    }
    const std::string named = " matches the page pattern "s + c.takenBy;
    ASSERT_TRUE(refusal.ends_with(named)) << refusal;
    const std::string before = refusal.substr(0, refusal.size() - named.size());
    const std::string backup = before.substr(before.rfind(' ') + 1);
    EXPECT_TRUE(backup.ends_with(c.suffix)) << refusal;
    EXPECT_TRUE(matchesPagePattern(backup, c.takenBy)) << refusal;
    EXPECT_EQ(refusal, messages::backupSuffixMakesPages(c.suffix, backup, c.takenBy));
}

INSTANTIATE_TEST_SUITE_P(
    cases, backup_suffix,
    ::testing::Values(
        SuffixCase{"bak_beside_htm", ".bak", {"*.htm"}, nullptr},
        SuffixCase{"tilde_beside_htm_and_css", "~", {"*.htm", "*.css"}, nullptr},
        SuffixCase{"bak_beside_a_page_named", ".bak", {"index.html"}, nullptr},
        SuffixCase{"bak_beside_any_htm_ending", ".bak", {"*.htm*"}, "*.htm*"},
        // "*.htm" takes ".html" too: x.htm's backup x.html would be a page.
        SuffixCase{"l_beside_htm", "l", {"*.htm"}, "*.htm"},
        SuffixCase{"htm_beside_htm", ".htm", {"*.htm"}, "*.htm"},
        SuffixCase{"bak_beside_a_pattern_of_backups", ".bak", {"*.htm", "*.bak"}, "*.bak"},
        SuffixCase{"orig_beside_every_extension", ".orig", {"*.*"}, "*.*"},
        SuffixCase{"bak_beside_every_name", ".bak", {"*"}, "*"},
        SuffixCase{"bak_beside_a_bracket", ".bak", {"[ip]*.htm", "*[.]bak"}, "*[.]bak"},
        SuffixCase{
            "bak_beside_one_character_more", "x", {"page?.htm", "page?.htmx"}, "page?.htmx"}),
    [](const auto& info) { return std::string(info.param.name); });

// A suffix that names no file beside the page: nothing, or a way into another directory.
TEST(backup_suffix_refusal, names_no_empty_suffix_and_none_that_leaves_the_directory) {
    const struct {
        std::string suffix;
        std::string refusal;
    } cases[] = {
        {"", messages::backupSuffixEmpty()},
        {"/../x", messages::backupSuffixNotAName("/../x")},
        {".bak/", messages::backupSuffixNotAName(".bak/")},
        {".b\0k"s, messages::backupSuffixNotAName(".b\0k"s)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(backupSuffixRefusal(c.suffix, {"*.htm"}), c.refusal) << c.suffix;
}

} // namespace
} // namespace wendrix::testing
