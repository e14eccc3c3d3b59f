// The ranges a scan keeps are held within its memory limit: past it the scan stops with a
// message that names the limit.
#include "PlaceTexts.h"

#include "support/Catalogue.h"
#include "wendrix/text/Text.h"

#include <filesystem>

namespace wendrix::testing {
namespace {

// Each line holds one link with an address of its own, /p0.htm, /p1.htm and so on, so count is
// also the number of places a scan should find.
std::string manyLinks(std::size_t count) {
    std::string page;
    for (std::size_t i = 0; i < count; ++i)
        page += "<a href=\"/p" + std::to_string(i) + ".htm\">p</a>\n";
    return page;
}

LinkScanOptions limitedTo(std::size_t bytes) {
    LinkScanOptions options;
    options.memoryLimit = bytes;
    return options;
}

// For 1000 places, 64 KiB leaves about 65 bytes each, which must be enough, while 8 KiB leaves
// about 8 bytes each, which must not be.
TEST(place_memory, keeps_the_places_that_fit_in_the_limit) {
    const std::string page = manyLinks(1000);
    EXPECT_EQ(placesOf(page, limitedTo(64 * 1024)).size(), 1000U);
    EXPECT_THROW(placesOf(page, limitedTo(8 * 1024)), LinkPlacesTooMany);
    EXPECT_THROW(placesOf(manyLinks(1), limitedTo(16)), LinkPlacesTooMany)
        << "a limit below the scan's own state leaves no room for a place";
}

// A sitemap's and a robots.txt's places are held within the same limit.
TEST(place_memory, holds_every_kind_of_page_within_the_limit) {
    const struct {
        PageKind kind;
        std::string line; // one place
    } rows[] = {
        {PageKind::Xml, "<url><loc>/p.htm</loc></url>\n"},
        {PageKind::RobotsTxt, "Sitemap: /s.xml\n"},
    };
    for (const auto& row : rows) {
        // The lines need a urlset root around them: without it <url> would be the root, and the
        // page would be read as HTML, where <loc> is no place.
        std::string page = row.kind == PageKind::Xml ? "<urlset>\n" : "";
        for (int i = 0; i < 1000; ++i)
            page += row.line;
        LinkScanOptions options = limitedTo(64 * 1024);
        options.kind = row.kind;
        EXPECT_NO_THROW(placesOf(page, options)) << row.line;
        // Page and kind stay the same and only the limit shrinks, so the exception can come from
        // nothing but the memory taken.
        options.memoryLimit = 8 * 1024;
        EXPECT_THROW(placesOf(page, options), LinkPlacesTooMany) << row.line;
    }
}

TEST(place_memory, names_the_limit_in_the_users_language) {
    // The catalogues are looked for beside the test's own executable, found through Linux's /proc
    // link, so the directory the test is started from does not matter.
    text::findCatalogues(std::filesystem::canonical("/proc/self/exe").parent_path().string());
    for (const bool dutch : {false, true}) {
        const ScopedLanguage language(dutch ? "nl" : "");
        const ShownTexts shown(dutch);
        for (const auto& [limit, amount] :
             {std::pair<std::size_t, std::string>{8 * 1024, shown("%1 KiB", {"8"})},
              {std::size_t{1024} * 1024, shown("%1 MiB", {"1"})}}) {
            try {
                // The number of links grows with the limit, 1000 for 8 KiB and 128000 for 1 MiB,
                // so both limits are passed by the same ratio. Multiplying before dividing keeps
                // the integer result exact.
                placesOf(manyLinks(1000 * limit / 8192), limitedTo(limit));
                // Reached only when the scan did not throw; without it such a scan would pass
                // unnoticed, as the checks are in the handler.
                ADD_FAILURE() << "no LinkPlacesTooMany under " << amount;
            } catch (const LinkPlacesTooMany& tooMany) {
                EXPECT_EQ(tooMany.what(), shown("the page holds more link places than fit in %1, "
                                                "the memory a page's link places may take",
                                                {amount}));
                EXPECT_EQ(tooMany.memoryLimit(), limit);
            }
        }
    }
}

} // namespace
} // namespace wendrix::testing
