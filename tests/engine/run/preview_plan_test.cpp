// A preview hears every occurrence with its place, writes nothing, and guards each page; a
// plan made from it replaces exactly the occurrences picked, touches no page left out, and
// leaves alone, in one message, each page that changed since.
#include "PreviewPlanFixture.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

using preview_plan = PreviewPlanFixture;

TEST_F(preview_plan, preview_tells_each_occurrence_with_its_place_and_writes_nothing) {
    const auto inode = statusOf(site / "a.htm").st_ino;
    preview();
    struct Expected {
        const char* file;
        std::int64_t number, line;
        std::size_t column;
        const char* line_text;
        std::size_t shownColumn;
        const char* old;
        const char* encoding;
    };
    const std::vector<Expected> expected{
        {"a.htm", 0, 1, 0, "OLD and old", 0, "OLD", ""},
        {"a.htm", 1, 1, 8, "OLD and old", 8, "old", ""},
        {"a.htm", 2, 3, 2, "x OLD", 2, "OLD", ""},
        {"b.htm", 0, 1, 0, "old", 0, "old", ""},
        {"latin.htm", 0, 1, 34, "<meta charset=\"windows-1252\">caf\xC3\xA9 OLD", 35, "OLD",
         "windows-1252"},
    };
    ASSERT_EQ(recorder.found.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& seen = recorder.found[i];
        EXPECT_EQ(seen.file, expected[i].file);
        EXPECT_EQ(seen.at.number, expected[i].number);
        EXPECT_EQ(seen.at.line, expected[i].line);
        EXPECT_EQ(seen.at.column, expected[i].column);
        EXPECT_EQ(seen.line, expected[i].line_text);
        EXPECT_EQ(seen.at.shownColumn, expected[i].shownColumn);
        EXPECT_EQ(seen.at.shownSize, 3u);
        EXPECT_EQ(seen.old, expected[i].old);
        EXPECT_EQ(seen.shownNew, "new");
        EXPECT_EQ(seen.encoding, expected[i].encoding);
    }
    EXPECT_EQ(readFile(site / "a.htm"), "OLD and old\r\nnone\nx OLD\n");
    EXPECT_EQ(statusOf(site / "a.htm").st_ino, inode);
    // Every page read has a guard; the hash is of its bytes, so equal pages hash alike.
    ASSERT_EQ(recorder.plan.pages.count("plain.htm"), 1u);
    EXPECT_TRUE(recorder.plan.pages.at("plain.htm").picked.empty());
    EXPECT_EQ(recorder.plan.pages.at("a.htm").guard.size, 24u);
    EXPECT_EQ(recorder.plan.pages.at("a.htm").guard.identity.inode, inode);
    EXPECT_EQ(recorder.plan.pages.at("a.htm").guard.hash.size(), 32u);
    EXPECT_NE(recorder.plan.pages.at("a.htm").guard.hash,
              recorder.plan.pages.at("b.htm").guard.hash);
}

std::string times(std::size_t count, const std::string& text) {
    std::string repeated;
    for (std::size_t i = 0; i < count; ++i)
        repeated.append(text);
    return repeated;
}

// A plan gives the line's text on each side of an occurrence, in UTF-8 whatever the page's
// encoding, at most 80 characters each and "…" where the line goes on: a one-line page does
// not make the plan as long as the page for each occurrence.
TEST_F(preview_plan, tells_the_text_on_each_side_of_an_occurrence_as_a_plan_gives_it) {
    const std::string e = "\xC3\xA9", u = "\xC3\xBC", cut = "\xE2\x80\xA6";
    struct Case {
        const char* page;
        std::string bytes;
        std::string before, after;
    } cases[] = {
        {"short.htm", "a OLD b\n", "a ", " b"},
        {"crlf.htm", "a OLD\r\nnext\n", "a ", ""},
        {"eighty.htm", times(80, e) + "OLD" + times(80, u), times(80, e), times(80, u)},
        {"long.htm", times(81, e) + "OLD" + times(300, u) + "\n", cut + times(80, e),
         times(80, u) + cut},
        {"legacy.htm", "<meta charset=\"windows-1252\">\n" + times(200, "\xE9") + "OLD\xFC",
         cut + times(80, e), u},
    };
    for (const Case& c : cases)
        writeFile(site / c.page, c.bytes);
    preview();
    for (const Case& c : cases) {
        const auto seen =
            std::find_if(recorder.found.begin(), recorder.found.end(),
                         [&](const PreviewRecorder::Seen& seen) { return seen.file == c.page; });
        ASSERT_NE(seen, recorder.found.end()) << c.page;
        EXPECT_EQ(seen->before, c.before) << c.page;
        EXPECT_EQ(seen->after, c.after) << c.page;
    }
}

// A plan file's new text is what is written, in the page's bytes, in place of the run's own.
TEST_F(preview_plan, apply_writes_the_new_text_a_plan_file_gives) {
    preview();
    RunPlan plan = recorder.keeping([](const PreviewRecorder::Seen& seen) {
        return (seen.file == "a.htm" && seen.at.number == 1) || seen.file == "latin.htm";
    });
    plan.pages.at("a.htm").planned[1] = {2, 1, 8, "old", "NEW"};
    plan.pages.at("latin.htm").planned[0] = {3, 1, 34, "OLD", "th\xE9"};
    apply(plan);
    EXPECT_EQ(readFile(site / "a.htm"), "OLD and NEW\r\nnone\nx OLD\n");
    EXPECT_EQ(readFile(site / "latin.htm"), "<meta charset=\"windows-1252\">caf\xE9 th\xE9\n");
}

TEST_F(preview_plan, apply_replaces_exactly_the_picked_occurrences) {
    preview();
    // The second of a.htm's first line and the Latin page's; b.htm is kept out of the plan.
    RunPlan plan = recorder.keeping([](const PreviewRecorder::Seen& seen) {
        return (seen.file == "a.htm" && seen.at.number == 1) || seen.file == "latin.htm";
    });
    plan.pages.erase("b.htm");
    const auto inodeB = statusOf(site / "b.htm").st_ino;
    apply(plan);
    EXPECT_EQ(readFile(site / "a.htm"), "OLD and new\r\nnone\nx OLD\n");
    EXPECT_EQ(readFile(site / "latin.htm"), "<meta charset=\"windows-1252\">caf\xE9 new\n");
    EXPECT_EQ(readFile(site / "b.htm"), "old");
    EXPECT_EQ(statusOf(site / "b.htm").st_ino, inodeB);
    EXPECT_EQ(totals.replacements, 2);
    EXPECT_EQ(totals.pagesChanged, 2);
    EXPECT_TRUE(dialogs.shown().empty());
}

// A page is held to its device, its size, its bytes and the way it was reached, not to its
// inode or times, which an undo moves when it puts the same bytes back. A page changed since
// is left as the change made it, the others are done, and one message lists it.
TEST_F(preview_plan, page_changed_since_the_preview_is_left_alone_and_listed_once) {
    const auto keepTimes = [](const fs::path& page, const std::string& bytes) {
        const struct stat before = statusOf(page);
        writeFile(page, bytes);
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, page.c_str(), times, 0), 0);
    };
    struct Change {
        const char* name;
        const char* file; // the file changed, below the site
        std::function<void(const fs::path&)> make;
        const char* listed; // the page named as changed; null: none, the change is applied
    };
    const std::vector<Change> changes{
        {"edited, another size", "a.htm",
         [](const fs::path& page) { writeFile(page, "old old\n"); }, "a.htm"},
        {"edited, same size and time", "a.htm",
         [&](const fs::path& page) { keepTimes(page, "OLD and olD\r\nnone\nx OLD\n"); }, "a.htm"},
        {"the same bytes in another file, at another time", "a.htm",
         [](const fs::path& page) {
             const std::string bytes = readFile(page);
             fs::remove(page);
             writeFile(page, bytes);
             const timespec later[2] = {{0, UTIME_OMIT}, {2000000000, 0}};
             ASSERT_EQ(::utimensat(AT_FDCWD, page.c_str(), later, 0), 0);
         },
         nullptr},
        {"reached through another link", "sub/target.htm",
         [this](const fs::path&) { fs::rename(site / "link.htm", site / "other.htm"); },
         "other.htm"},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        writeFile(site / "a.htm", "OLD and old\r\nnone\nx OLD\n");
        writeFile(site / "b.htm", "old");
        writeFile(site / "sub/target.htm", "x OLD\n");
        fs::remove(site / "other.htm");
        fs::remove(site / "link.htm");
        fs::create_symlink("sub/target.htm", site / "link.htm");
        recorder.found.clear();
        recorder.plan = RunPlan();
        preview();
        const fs::path changedFile = site / change.file;
        change.make(changedFile);
        const std::string changed = readFile(changedFile);
        AgreeingDialogs told;
        apply(recorder.plan, told);
        EXPECT_EQ(readFile(site / "b.htm"), "new");
        if (!change.listed) {
            EXPECT_EQ(readFile(changedFile), "new and new\r\nnone\nx new\n");
            EXPECT_EQ(told.shown, std::vector<std::string>{});
            continue;
        }
        EXPECT_EQ(readFile(changedFile), changed);
        EXPECT_EQ(told.shown,
                  std::vector<std::string>{messages::changedSincePreview({inSite(change.listed)})});
    }
}

// A page gone since the preview is no longer the page that was picked from: it is listed
// with the changed ones.
TEST_F(preview_plan, page_gone_since_the_preview_is_listed) {
    preview();
    fs::remove(site / "a.htm");
    AgreeingDialogs told;
    apply(recorder.plan, told);
    EXPECT_FALSE(fs::exists(site / "a.htm"));
    EXPECT_EQ(readFile(site / "b.htm"), "new");
    EXPECT_EQ(told.shown,
              std::vector<std::string>{messages::changedSincePreview({inSite("a.htm")})});
}

} // namespace
} // namespace wendrix::testing

namespace wendrix::testing {
namespace {

// In address mode the preview shows each occurrence as the page writes it and what it
// becomes there, and the apply of a pick replaces that one alone.
TEST_F(preview_plan, an_address_preview_shows_each_form_as_written_and_applies_a_pick) {
    const std::string page = "<meta charset=\"windows-1252\">caf\xE9 http://OLD.example/blog/x "
                             "http%3A%2F%2Fold.example%2Fblog%2Fy\n";
    writeFile(site / "latin.htm", page);
    state.address = true;
    state.searchText = "http://old.example/blog/";
    state.replaceText = "https://new.example/news/";
    preview();
    ASSERT_EQ(recorder.found.size(), 2u);
    EXPECT_EQ(recorder.found[0].old, "http://OLD.example/blog/");
    EXPECT_EQ(recorder.found[0].shownNew, "https://new.example/news/");
    EXPECT_EQ(recorder.found[1].old, "http%3A%2F%2Fold.example%2Fblog%2F");
    EXPECT_EQ(recorder.found[1].shownNew, "https%3A%2F%2Fnew.example%2Fnews%2F");
    EXPECT_EQ(recorder.found[1].line, "<meta charset=\"windows-1252\">caf\xC3\xA9 "
                                      "http://OLD.example/blog/x "
                                      "http%3A%2F%2Fold.example%2Fblog%2Fy");
    EXPECT_EQ(readFile(site / "latin.htm"), page);

    apply(recorder.keeping([](const PreviewRecorder::Seen& seen) { return seen.at.number == 1; }));
    EXPECT_EQ(readFile(site / "latin.htm"),
              "<meta charset=\"windows-1252\">caf\xE9 http://OLD.example/blog/x "
              "https%3A%2F%2Fnew.example%2Fnews%2Fy\n");
}

} // namespace
} // namespace wendrix::testing
