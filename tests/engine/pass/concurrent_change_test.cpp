#include "RewritePassFixture.h"
#include "support/FaultyFileOps.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

// What another program does to the page while the pass works on it.
enum class Change {
    SwappedForLink, // an attacker puts a link to a file of theirs choosing in its place
    NewVersion,     // an editor saves a new version under the page's name
    EditedInPlace,  // a program appends to the page itself
    SameSizeEdit,   // a program changes bytes of the page itself, not its size
};

// The moment: when the pass is about to rename the copy over the page and looks at the
// page a last time, or (with &Copy on) just before the backup is begun, after the page
// was read.
enum class When { BeforeRename, BeforeBackup };

struct ChangeCase {
    const char* name;
    friend void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }
    Change change;
    When when;
};

class concurrent_change : public RewritePassFixture,
                          public ::testing::WithParamInterface<ChangeCase> {
protected:
    static constexpr const char* original = "<p>old</p>\n";
    static constexpr const char* secret = "root only: old\n";
    static constexpr const char* newVersion = "<p>a new version, old</p>\n";

    void change(Change what) {
        const fs::path page = site / "page.htm";
        switch (what) {
        case Change::SwappedForLink:
            fs::remove(page);
            fs::create_symlink(site / "secret.txt", page);
            break;
        case Change::NewVersion:
            writeFile(site / "saved-by-editor", newVersion);
            fs::rename(site / "saved-by-editor", page);
            break;
        case Change::EditedInPlace:
            std::ofstream(page, std::ios::binary | std::ios::app) << "<p>added</p>\n";
            break;
        case Change::SameSizeEdit:
            // Past the clock tick of the page's own time, which is all that tells it.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::fstream(page, std::ios::binary | std::ios::in | std::ios::out) << "<P>";
            break;
        }
    }
    std::string changedPage(Change what) const {
        switch (what) {
        case Change::SwappedForLink:
            return secret;
        case Change::NewVersion:
            return newVersion;
        case Change::EditedInPlace:
            return std::string(original) + "<p>added</p>\n";
        case Change::SameSizeEdit:
            return "<P>" + std::string(original).substr(3);
        }
        return {};
    }
};

// The page's name no longer leads to what was read: the page is left as the other
// program made it, with one message, and nothing is written through a link.
TEST_P(concurrent_change, leaves_the_changed_page_alone) {
    const ChangeCase& c = GetParam();
    state.keepBackup = c.when == When::BeforeBackup;
    writeFile(site / "page.htm", original);
    writeFile(site / "secret.txt", secret);
    FaultyFileOps files;
    bool changed = false;
    files.before = [&](const SeamCall& call) {
        const bool moment =
            c.when == When::BeforeRename
                ? call.call == Call::StatusAt && call.name == "page.htm"
                : call.call == Call::CreateUnique && call.name == ".page.htm.kopie.";
        if (moment && !changed) {
            changed = true;
            change(c.change);
        }
    };
    dialogs.expectMessage(refusalMessage(inSite("page.htm"), messages::pageChangedDuringRun()),
                          Buttons::Ok, Answer::Ok);

    runPass(files);

    ASSERT_TRUE(changed) << "the moment never came";
    EXPECT_EQ(readFile(site / "page.htm"), changedPage(c.change));
    EXPECT_EQ(fs::is_symlink(site / "page.htm"), c.change == Change::SwappedForLink);
    EXPECT_EQ(readFile(site / "secret.txt"), secret);
    if (state.keepBackup) {
        EXPECT_EQ(readFile(temp / "page.htm.kopie"), original) << "made from what was read";
    }
    EXPECT_EQ(observer.only({"done"}), std::vector<std::string>{"done 0 1 failed"});
    EXPECT_EQ(totals.pagesChanged, 0);
    EXPECT_EQ(namesIn(site.path()), (std::vector<std::string>{"page.htm", "secret.txt"}));
}

INSTANTIATE_TEST_SUITE_P(
    changes, concurrent_change,
    ::testing::Values(
        ChangeCase{"swapped_for_a_link_before_the_rename", Change::SwappedForLink,
                   When::BeforeRename},
        ChangeCase{"swapped_for_a_link_before_the_backup", Change::SwappedForLink,
                   When::BeforeBackup},
        ChangeCase{"new_version_before_the_rename", Change::NewVersion, When::BeforeRename},
        ChangeCase{"new_version_before_the_backup", Change::NewVersion, When::BeforeBackup},
        ChangeCase{"edited_in_place_before_the_rename", Change::EditedInPlace, When::BeforeRename},
        ChangeCase{"same_size_edit_before_the_rename", Change::SameSizeEdit, When::BeforeRename}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wendrix::testing
