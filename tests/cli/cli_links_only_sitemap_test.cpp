// A run in links only moves the addresses of a sitemap (its <loc>, <image:loc> and
// <xhtml:link href>) and of a robots.txt (its Sitemap: lines), and nothing else in them; an
// XML page of another root is read as HTML.
#include "CliFixtures.h"

#include <gtest/gtest.h>

namespace wendrix::testing {
namespace {

// A piece of a page: a place, whose old address the run moves, or bytes it leaves alone.
struct Piece {
    std::string bytes;
    bool place = false;
};

const std::string oldAddress = "http://old.example/";
const std::string newAddress = "https://new.example/";

std::string joined(const std::vector<Piece>& pieces, bool moved) {
    std::string page;
    for (const Piece& piece : pieces) {
        std::string bytes = piece.bytes;
        if (moved && piece.place)
            bytes.replace(bytes.find(oldAddress), oldAddress.size(), newAddress);
        page += bytes;
    }
    return page;
}

const std::map<std::string, std::vector<Piece>> pages = {
    {"a.htm",
     {{"<a href=\""}, {"http://old.example/a.htm", true}, {"\">http://old.example/</a>\n"}}},
    {"sitemap.xml",
     {{"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
       "<?xml-stylesheet type=\"text/xsl\" href=\"http://old.example/map.xsl\"?>\n"
       "<urlset xmlns=\"http://old.example/ns\" xmlns:xhtml=\"http://www.w3.org/1999/xhtml\">\n"
       "<!-- http://old.example/ -->\n<url>\n  <loc>"},
      {"http://old.example/a.htm", true},
      {"</loc>\n  <xhtml:link rel=\"alternate\" hreflang=\"de\" href=\""},
      {"http://old.example/de/a.htm", true},
      {"\"/>\n  <image:image><image:loc><![CDATA["},
      {"http://old.example/i.png", true},
      {"]]></image:loc>\n  <image:caption>http://old.example/</image:caption></image:image>\n"
       "  <lastmod>2024-01-01</lastmod>\n</url>\n</urlset>\n"}}},
    {"robots.txt",
     {{"# http://old.example/\nUser-agent: *\nDisallow: /old/\nSitemap: "},
      {"http://old.example/sitemap.xml", true},
      {"\r\nsitemap : "},
      {"http://old.example/news.xml", true},
      {" # http://old.example/\nHost: http://old.example/\n"}}},
    {"feed.xml",
     {{"<?xml version=\"1.0\"?>\n<feed xmlns=\"http://www.w3.org/2005/Atom\"><link href=\""},
      {"http://old.example/", true},
      {"\"/><id>http://old.example/</id></feed>\n"}}},
};

TEST(cli_links_only_sitemap, moves_the_addresses_of_sitemaps_and_robots_txt_alone) {
    CliSite s;
    Tree before;
    Tree after;
    for (const auto& [name, pieces] : pages) {
        before[name] = joined(pieces, false);
        after[name] = joined(pieces, true);
    }
    plant(s.site, before);
    const Outcome run = runCli({"--links-only", "--address", "-p", "*.htm", "-p", "*.xml", "-p",
                                "robots.txt", oldAddress, newAddress, s.site.string()},
                               s.session());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(contents(s.site), after);
}

} // namespace
} // namespace wendrix::testing
