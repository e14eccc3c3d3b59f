/*
 * Checks which names in a directory count as pages and which as sub-directories. The first test
 * tries matchesPagePattern on bare strings, with no files involved. The others build a real tree
 * in a temporary directory for each test and list it through PosixFileOps, so that links, a fifo
 * and names that are not UTF-8 come from the file system itself. The listings return bare names in
 * byte order, and an unreadable directory gives an empty list instead of an error.
 */
#include "support/TempDir.h"
#include "wendrix/fs/DirectoryListing.h"
#include "wendrix/fs/PosixFileOps.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

const std::string latin1Name = "caf\xe9"; // not valid UTF-8: must come back as the same bytes

TEST(matches_page_pattern, takes_wildcards_in_any_letter_case_and_html_for_htm) {
    struct Case {
        std::string name;
        std::string pattern;
        bool matches;
    };
    // A pattern has to cover the whole name, with html accepted where it ends in htm: "e.htmx" and
    // "x.htm.bak" fail. "*.*" takes names without a dot as well. For "aab" against "*ab" the star
    // must give up its first try, the empty match, and take one "a".
    const std::vector<Case> cases{
        {"a.htm", "*.htm", true},
        {"B.HTM", "*.htm", true},
        {"c.html", "*.htm", true},
        {"d.HTML", "*.htm", true},
        {"e.htmx", "*.htm", false},
        {"f.txt", "*.htm", false},
        {"x.htm.bak", "*.htm", false},
        {"htm", "*.htm", false},
        {"my page.htm", "*.htm", true},
        {"a.txtl", "*.txt", false},
        {"A.TXT", "*.txt", true},
        {"noext", "*.*", true},
        {"f.txt", "*.*", true},
        {"a.b.c", "*.*", true},
        {"page1.htm", "page?.htm", true},
        {"page12.htm", "page?.htm", false},
        {"index.htm", "i*x.h*", true},
        {"ix", "i*x*", true},
        {"aab", "*ab", true},
        {"abc", "*ab", false},
        {"noext", "a.*", false},
        // Names are bytes: no encoding is assumed, and no byte is a letter to fold.
        {latin1Name + ".htm", "*.htm", true},
        {latin1Name + ".htm", "caf?.htm", true},
        {"caf\xc9.htm", latin1Name + ".htm", false},
        {"caf\xc3\xa9.htm", "caf?.htm", false}, // two bytes of UTF-8 are two characters
        {"caf\xc3\xa9.htm", "caf??.htm", true},
        // Brackets in a name match themselves only through a bracket expression.
        {"[ab].htm", "*.htm", true},
        {"[ab].htm", "[ab].htm", false},
        {"a.htm", "[ab].htm", true},
        {"[ab].htm", "[[]ab].htm", true},
        {"B.htm", "[ab].htm", true},
        // A backslash is a byte of the name, never an escape.
        {"a\\b.htm", "*.htm", true},
        {"a\\b.htm", "a\\b.htm", true},
        {"ab.htm", "a\\b.htm", false},
        {"a*.htm", "a\\*.htm", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matchesPagePattern(c.name, c.pattern), c.matches)
            << c.name << " against " << c.pattern;
}

class directory_listing : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"a.htm", "B.HTM", "c.html", "d.HTML", "e.htmx", "f.txt",
                                 "x.htm.bak", "my page.htm", "noext", ".hidden.htm"})
            writeFile(dir / name, "<p>\n");
        writeFile(dir / (latin1Name + ".htm"), "<p>\n");
        // Each directory gets a child, so a listing that went deeper than one level would show
        // "inner".
        for (const std::string& name :
             std::vector<std::string>{"beta", "Alpha", "gamma dir", ".hidden", latin1Name})
            fs::create_directories(dir / name / "inner");
        // A directory whose name fits "*.htm": it belongs among the sub-directories and must stay
        // out of the pages, as must the link to it below.
        fs::create_directories(dir / "sub.htm");
        fs::create_symlink(dir / "a.htm", dir / "link.htm");
        fs::create_symlink(dir / "sub.htm", dir / "dirlink.htm");
        // The target is never created, so this name fits the pattern but leads to no file.
        fs::create_symlink(dir / "missing", dir / "dead.htm");
        fs::create_directory_symlink(dir / "beta", dir / "link-to-beta");
        fs::create_directory_symlink(dir / "missing", dir / "dead-link");
        // A fifo fits "*.htm" too but is no regular file; reading one without a writer would
        // block. A failure here ends SetUp, and gtest then skips the test body.
        ASSERT_EQ(::mkfifo((dir / "fifo.htm").c_str(), 0600), 0);
    }
    TempDir dir;
    PosixFileOps files;
};

TEST_F(directory_listing, takes_regular_files_and_links_to_them_in_byte_order) {
    // Capitals sort before small letters in byte order, and "c.html" before the accented name
    // because "." is lower than "a". The order of the patterns does not matter: "*.txt" comes
    // first, yet a.htm precedes f.txt. Names starting with a dot are left out even for "*.*", and
    // no patterns give no pages.
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases{
        {{"*.htm"},
         {"B.HTM", "a.htm", "c.html", latin1Name + ".htm", "d.HTML", "link.htm", "my page.htm"}},
        {{"*.*"},
         {"B.HTM", "a.htm", "c.html", latin1Name + ".htm", "d.HTML", "e.htmx", "f.txt", "link.htm",
          "my page.htm", "noext", "x.htm.bak"}},
        {{"*.txt", "a.*"}, {"a.htm", "f.txt"}},
        {{}, {}},
    };
    for (const auto& [patterns, names] : cases)
        EXPECT_EQ(listPages(files, dir.str(), patterns), names) << patterns.size();
}

// A directory reached by two names is taken once, under its first name in byte order.
TEST_F(directory_listing, takes_each_visible_directory_once) {
    // dirlink.htm and sub.htm are one directory, and "d" sorts before "s", so the link's name is
    // the one kept. For beta and link-to-beta it is the real name that comes first. The hidden
    // directory and the dead link are absent.
    EXPECT_EQ(listSubdirectories(files, dir.str()),
              (std::vector<std::string>{"Alpha", "beta", latin1Name, "dirlink.htm", "gamma dir"}));
}

TEST_F(directory_listing, a_directory_that_cannot_be_read_has_nothing) {
    // Three ways to fail: a regular file, a name that does not exist and a link whose target is
    // missing.
    for (const char* name : {"a.htm", "vanished", "dead-link"}) {
        EXPECT_TRUE(listPages(files, (dir / name).string(), {"*.*"}).empty()) << name;
        EXPECT_TRUE(listSubdirectories(files, (dir / name).string()).empty()) << name;
    }
}

} // namespace
} // namespace wendrix::testing
