/*
 * Checks which paths an Exclusions leaves out, and that excludedBelowStart also applies its
 * patterns to the directories a path passes through. Both tests are tables: each row builds its
 * own Exclusions, asks one question and compares the answer, so rows share no state and can stand
 * in any order.
 */
#include "wendrix/fs/Exclusions.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wendrix::testing {
namespace {

// As gitignore reads its globs: a name's glob at every level, one with a "/" before its end
// anchored at the start, "**" for any number of directories, a trailing "/" for directories.
TEST(exclusions, match_names_at_every_level_and_paths_from_the_start) {
    struct Case {
        std::vector<std::string> excludes;
        std::vector<std::string> excludedDirectories;
        std::string path;
        bool isDirectory;
        bool leftOut;
    };
    const std::vector<Case> cases{
        {{"whatsnew"}, {}, "a/b/whatsnew", false, true},
        {{"whatsnew/"}, {}, "a/b/whatsnew", true, true},
        {{"whatsnew/"}, {}, "whatsnew", false, false},
        {{"_sources/whatsnew"}, {}, "_sources/whatsnew", true, true},
        {{"_sources/whatsnew"}, {}, "x/_sources/whatsnew", true, false},
        {{"/whatsnew"}, {}, "whatsnew", false, true},
        {{"/whatsnew"}, {}, "a/whatsnew", false, false},
        {{"./whatsnew/"}, {}, "whatsnew", true, true},
        {{"docs/**/draft.htm"}, {}, "docs/draft.htm", false, true},
        {{"docs/**/draft.htm"}, {}, "docs/a/b/draft.htm", false, true},
        {{"docs/**/draft.htm"}, {}, "web/docs/draft.htm", false, false},
        {{"**/cache"}, {}, "cache", true, true},
        {{"**/cache"}, {}, "a/b/cache", true, true},
        {{"docs/**"}, {}, "docs/a", false, true},
        {{"docs/**"}, {}, "docs", true, false},
        {{"d*/*.htm"}, {}, "docs/a.htm", false, true},
        {{"d*/*.htm"}, {}, "docs/sub/a.htm", false, false},
        {{"Docs/a.htm"}, {}, "docs/a.htm", false, false},
        {{}, {"docs/old"}, "docs/old", true, true},
        {{}, {"docs/old"}, "docs/old", false, false},
        {{}, {"old"}, "docs/old", true, true},
        {{}, {}, "docs/.git", true, true},
        {{}, {}, "docs/.git", false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Exclusions(c.excludes, c.excludedDirectories).leavesOut(c.path, c.isDirectory),
                  c.leftOut)
            << ::testing::PrintToString(c.excludes)
            << ::testing::PrintToString(c.excludedDirectories) << " " << c.path;
}

// Where a link leads is held against every directory on the way, by path as by name.
TEST(exclusions, hold_every_directory_on_the_way_below_the_start) {
    struct Case {
        std::string exclude;
        std::string path;
        bool leftOut;
    };
    const std::vector<Case> cases{
        {"_sources/whatsnew", "_sources/whatsnew/a/b.htm", true},
        {"whatsnew/", "x/whatsnew/b.htm", true},
        {"whatsnew/", "x/whatsnew", false},
        {"docs/**/private/", "docs/a/private/b/c.htm", true},
        {"docs/**/private/", "docs/a/b/c.htm", false},
    };
    // The false says that the path ends in a file, so a glob with a trailing "/" can match only
    // the names before the last one: "whatsnew/" leaves out x/whatsnew/b.htm but not x/whatsnew.
    for (const Case& c : cases)
        EXPECT_EQ(excludedBelowStart(c.path, false, Exclusions({c.exclude}, {})), c.leftOut)
            << c.exclude << " " << c.path;
}

} // namespace
} // namespace wendrix::testing
