// A matcher kept to places of the page finds only the occurrences that lie wholly inside one,
// over lines that come in page order, and counts a line as it then searches it.

#include "wendrix/match/Matcher.h"
#include "wendrix/match/PatternError.h"
#include "wendrix/match/RunSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace wendrix::testing {
namespace {

// The occurrences found in each line ("line:start+size"), and what count said of each line.
struct Seen {
    std::vector<std::string> found;
    std::vector<std::size_t> counted;
};

Seen seenIn(const RunRequest& request, const std::vector<std::string>& lines,
            const std::vector<PlaceRange>& places) {
    const RunSearch search(request);
    const Matcher matcher(search, std::nullopt);
    std::vector<char> scratch;
    PageMatcher page(matcher, scratch);
    page.keepTo(places);
    Seen seen;
    std::uint64_t offset = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        page.textAt(offset);
        seen.counted.push_back(page.count(lines[n]));
        page.start(lines[n]);
        Occurrence found;
        for (std::size_t from = 0; page.next(from, found); from = found.start + found.size)
            seen.found.push_back(std::to_string(n) + ":" + std::to_string(found.start) + "+" +
                                 std::to_string(found.size));
        offset += lines[n].size() + 1;
    }
    return seen;
}

RunRequest run(std::string search, bool regex = false, bool address = false) {
    RunRequest request;
    request.match.searchText = std::move(search);
    request.match.replaceText = address ? "new.example" : "x";
    request.match.regex = regex;
    request.match.address = address;
    return request;
}

TEST(kept_places, only_occurrences_wholly_inside_a_place_count_in_every_mode) {
    // Line 0 is "old <a href=old>old</a>", the place its value; line 1 starts inside a place
    // that begins on line 0's last bytes and ends after "ol" of line 1.
    const std::vector<std::string> lines = {"old <a href=old>old</a> old.example",
                                            "old.example old"};
    const std::vector<PlaceRange> places = {{12, 15}, {24, 35}, {36, 39}};
    struct Case {
        const char* name;
        RunRequest request;
        std::vector<std::string> found;
        std::vector<std::size_t> counted;
    };
    const std::vector<Case> cases = {
        {"literal", run("old"), {"0:12+3", "0:24+3", "1:0+3"}, {2, 1}},
        {"pattern", run("o[a-z]d", true), {"0:12+3", "0:24+3", "1:0+3"}, {2, 1}},
        // "old.example" on line 1 ends past its place: left, as the text of line 0 is.
        {"address", run("old.example", false, true), {"0:24+11"}, {1, 0}},
    };
    for (const Case& c : cases) {
        const Seen seen = seenIn(c.request, lines, places);
        EXPECT_EQ(seen.found, c.found) << c.name;
        EXPECT_EQ(seen.counted, c.counted) << c.name;
    }
}

// An occurrence that starts before a place and runs into it hides none that lies inside.
TEST(kept_places, an_occurrence_across_a_place_start_is_searched_past) {
    const Seen seen = seenIn(run("aa"), {"xaaaax"}, {{2, 4}});
    EXPECT_EQ(seen.found, (std::vector<std::string>{"0:2+2"}));
    EXPECT_EQ(seen.counted, (std::vector<std::size_t>{1}));
}

// The places of line: the value of each attribute written name="value".
std::vector<PlaceRange> valuesOf(std::string_view line) {
    std::vector<PlaceRange> places;
    for (std::size_t at = 0; (at = line.find("=\"", at)) != std::string_view::npos;) {
        const std::size_t end = line.find('"', at + 2);
        places.push_back({at + 2, end});
        at = end;
    }
    return places;
}

std::string replacedWithin(const RunRequest& request, std::string_view line) {
    const RunSearch search(request);
    const Matcher matcher(search, std::nullopt);
    std::vector<char> scratch;
    PageMatcher page(matcher, scratch);
    const std::vector<PlaceRange> places = valuesOf(line);
    page.keepTo(places);
    page.textAt(0);
    page.start(line);
    std::string out;
    std::size_t kept = 0;
    Occurrence found;
    for (std::size_t from = 0; page.next(from, found); from = found.start + found.size) {
        out.append(line.substr(kept, found.start - kept)).append(page.replacement());
        kept = found.start + found.size;
    }
    return out.append(line.substr(kept));
}

// Kept to a page's places, an address run also takes a path alone, for root-relative links.
TEST(kept_places, a_root_path_moves_the_root_relative_links_of_the_places_only) {
    RunRequest request;
    request.match.address = true;
    request.match.linksOnly = true;
    request.match.pairs = PairsText{"map.tsv", "/blog/\t/news/\n"
                                               "/blog/post-1/\thttps://new.example/p1/\n"
                                               "old.example/blog/\tnew.example/news/\n"};
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<a href=\"/blog/x\">/blog/ in text</a>", "<a href=\"/news/x\">/blog/ in text</a>"},
        {"<a href=\"/blog\"> <a href=\"/blog?p=2\">", "<a href=\"/news\"> <a href=\"/news?p=2\">"},
        {"<a href=\"/blog/post-1/a.png\">", "<a href=\"https://new.example/p1/a.png\">"},
        {"<img src=\"/blogger/a\"> <img src=\"/x/blog/\"> <a href=\"x/blog/\">",
         "<img src=\"/blogger/a\"> <img src=\"/x/blog/\"> <a href=\"x/blog/\">"},
        {"<a href=\"//old.example/blog/\">//old.example/blog/</a>",
         "<a href=\"//new.example/news/\">//old.example/blog/</a>"},
        {"<a href=\"\\/blog\\/x\">", "<a href=\"\\/news\\/x\">"},
    };
    for (const auto& [line, expected] : cases)
        EXPECT_EQ(replacedWithin(request, line), expected) << line;
}

// With the site's own address, a path alone also stands for that address in every form.
TEST(kept_places, a_path_of_the_site_stands_for_its_address_in_every_form) {
    for (const bool linksOnly : {false, true}) {
        RunRequest request;
        request.match.address = true;
        request.match.linksOnly = linksOnly;
        request.match.site = "http://old.example";
        request.match.pairs =
            PairsText{"map.tsv", "/blog/\t/news/\n/about/\thttps://new.example/\n"};
        const std::string line = "<a href=\"/blog/x\"> <a href=\"https://www.old.example/blog/y\">"
                                 "<a href=\"//old.example/about/\">";
        const std::string moved =
            "<a href=\"http://old.example/news/y\"><a href=\"//new.example/\">";
        EXPECT_EQ(replacedWithin(request, line),
                  (linksOnly ? "<a href=\"/news/x\"> " : "<a href=\"/blog/x\"> ") + moved)
            << linksOnly;
    }
}

// Outside that scope a path alone is no address; nor is one the replacement of a host's.
TEST(kept_places, a_path_alone_is_refused_outside_links_and_for_a_host) {
    RunRequest request;
    request.match.address = true;
    request.match.searchText = "/blog/";
    request.match.replaceText = "/news/";
    EXPECT_THROW(RunSearch{request}, PatternError);
    request.match.linksOnly = true;
    EXPECT_NO_THROW(RunSearch{request});
    request.match.searchText = "old.example/blog/";
    EXPECT_THROW(RunSearch{request}, PatternError);
}

} // namespace
} // namespace wendrix::testing
