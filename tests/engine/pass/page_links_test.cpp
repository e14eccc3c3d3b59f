/*
 * Runs the rewrite pass over directories holding symbolic links and odd file kinds, and checks on
 * disk what was rewritten, what stayed a link and what was refused. The fixture's constructor sets
 * one search and replacement for the tests here. A test builds its tree under site, registers the
 * dialogs it expects, starts the run, and only then reads pages, totals and observer events.
 * Expected dialogs have to be registered before the run, since they are asked for during it.
 */
#include "SubdirectoryRunFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

// A replacement that contains its search text shows at once whether a page was
// rewritten twice.
class page_links : public SubdirectoryRunFixture {
protected:
    // The page spells the host in lower case, so the expected rewrite relies on the search
    // ignoring case. A second rewrite would turn old.example.org into old.example.org.org, which
    // no longer equals rewritten.
    page_links() {
        state.includeSubdirectories = false;
        state.searchText = "OLD.EXAMPLE";
        state.replaceText = "old.example.org";
    }
    static constexpr const char* original = "<a href=\"http://old.example/\">\n";
    static constexpr const char* rewritten = "<a href=\"http://old.example.org/\">\n";

    // Resolves both paths before comparing, so a relative and an absolute link to the same file
    // count as equal. The symlink check comes first because a link replaced by a regular file must
    // fail as such; its ASSERT leaves only this helper, and the calling test goes on.
    void expectLinkTo(const fs::path& link, const fs::path& target) const {
        ASSERT_TRUE(fs::is_symlink(link)) << link;
        EXPECT_EQ(fs::canonical(link), fs::canonical(target)) << link;
    }
};

struct LinkPairCase {
    const char* name;
    friend void PrintTo(const LinkPairCase& c, std::ostream* out) { *out << c.name; }
    const char* page;
    const char* link;
};

class link_pair : public page_links, public ::testing::WithParamInterface<LinkPairCase> {};

// However the names sort, the file is rewritten once, in place of its own name, and the
// link stays a link.
TEST_P(link_pair, rewrites_the_file_once_and_keeps_the_link) {
    const LinkPairCase& c = GetParam();
    writeFile(site / c.page, original);
    // The relative target is resolved from the link's own directory, not from the working
    // directory of the test.
    fs::create_symlink(c.page, site / c.link);

    runPass();

    EXPECT_EQ(readFile(site / c.page), rewritten);
    expectLinkTo(site / c.link, site / c.page);
    // Two names lead to one file holding one occurrence, so counting by name would give 2 here.
    EXPECT_EQ(totals.replacements, 1);
    EXPECT_EQ(totals.pagesChanged, 1);
    EXPECT_EQ(totals.failures, 0);
    EXPECT_EQ(namesIn(site.path()).size(), 2u) << "no copy left";
}

INSTANTIATE_TEST_SUITE_P(names, link_pair,
                         ::testing::Values(LinkPairCase{"link_after_page", "a.htm", "b.htm"},
                                           LinkPairCase{"link_before_page", "b.htm", "a.htm"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(page_links, rewrites_a_page_below_through_its_link) {
    // Subdirectories are off in this fixture, so the link in site is the way the pass gets to this
    // page.
    writeFile(site / "sub" / "target.htm", original);
    fs::create_symlink("sub/target.htm", site / "link.htm");

    runPass();

    EXPECT_EQ(readFile(site / "sub" / "target.htm"), rewritten);
    expectLinkTo(site / "link.htm", site / "sub" / "target.htm");
    EXPECT_EQ(namesIn(site / "sub"), std::vector<std::string>{"target.htm"});
}

// What lies outside the start directory is no business of the run, however it is reached.
TEST_F(page_links, leaves_a_link_that_leads_outside_alone) {
    TempDir elsewhere;
    writeFile(elsewhere / "target.htm", original);
    fs::create_symlink(elsewhere / "target.htm", site / "link.htm");
    writeFile(site / "page.htm", original);
    dialogs.expectMessage(refusalMessage(inSite("link.htm"), messages::linkLeadsOutside()),
                          Buttons::Ok, Answer::Ok);

    runPass();

    EXPECT_EQ(readFile(elsewhere / "target.htm"), original);
    expectLinkTo(site / "link.htm", elsewhere / "target.htm");
    EXPECT_EQ(readFile(site / "page.htm"), rewritten);
    // The fields are the page's index, its replacement count and the outcome: link.htm fails at
    // index 0 with nothing replaced, and page.htm after it is still saved.
    EXPECT_EQ(observer.only({"done"}),
              (std::vector<std::string>{"done 0 0 failed", "done 1 1 saved"}));
}

TEST_F(page_links, does_not_enter_a_directory_link_that_leads_outside) {
    TempDir elsewhere;
    writeFile(elsewhere / "page.htm", original);
    writeFile(site / "S" / "inner" / "page.htm", original);
    fs::create_directory_symlink(elsewhere.path(), site / "S" / "out");
    // This link stays inside the start directory and gets no message, yet it is missing from the
    // directories listed below: inner is visited under its real name only.
    fs::create_directory_symlink(site / "S" / "inner", site / "S" / "same");
    state.includeSubdirectories = true;
    answerDepth("5");
    dialogs.expectMessage(refusalMessage(inSite("S/out"), messages::linkLeadsOutside()),
                          Buttons::Ok, Answer::Ok);

    runAction(site / "S");

    EXPECT_EQ(readFile(elsewhere / "page.htm"), original);
    EXPECT_EQ(readFile(site / "S" / "inner" / "page.htm"), rewritten);
    EXPECT_EQ(listedInSite(), (std::vector<std::string>{"S", "S/inner"}));
}

// What is named like a page but is none gets one message each, and the pass goes on.
TEST_F(page_links, what_is_named_like_a_page_but_is_none_gets_a_word) {
    writeFile(site / "good.htm", "OLD.EXAMPLE\n");
    fs::create_directory(site / "dir.htm");
    // A plain blocking open of a FIFO without a writer waits, so a pass that opened it that way
    // before looking at its kind would hang here.
    ASSERT_EQ(::mkfifo((site / "fifo.htm").c_str(), 0600), 0);
    fs::create_symlink("nothing-there", site / "dangling.htm");
    fs::create_directory_symlink("dir.htm", site / "todir.htm");
    fs::create_symlink("fifo.htm", site / "tofifo.htm");
    // The device also lies outside site, but the message expected is the one about the kind of
    // file, not the one about leading outside.
    fs::create_symlink("/dev/null", site / "todevice.htm");
    // The names stand in sorted order, and good.htm falls between fifo.htm and todevice.htm, so
    // its rewrite shows the pass going on after a refusal.
    for (const auto& [name, why] : {std::pair{"dangling.htm", messages::linkNotToARegularFile()},
                                    std::pair{"dir.htm", messages::notARegularFile()},
                                    std::pair{"fifo.htm", messages::notARegularFile()},
                                    std::pair{"todevice.htm", messages::linkNotToARegularFile()},
                                    std::pair{"todir.htm", messages::linkNotToARegularFile()},
                                    std::pair{"tofifo.htm", messages::linkNotToARegularFile()}})
        dialogs.expectMessage(refusalMessage(inSite(name), why), Buttons::Ok, Answer::Ok);

    runPass();

    EXPECT_EQ(readFile(site / "good.htm"), "old.example.org\n");
    EXPECT_EQ(totals.failures, 6);
}

} // namespace
} // namespace wendrix::testing
