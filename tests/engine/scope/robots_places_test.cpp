// The places of a robots.txt: the address of each Sitemap: line, and nothing of its other
// fields or its comments.
#include "PlaceTexts.h"

namespace wendrix::testing {
namespace {

// The field's name is matched without regard to case, with blanks allowed before it and around the
// colon. The address runs to a "#" or the line's end and loses its outer blanks. CR, LF and CRLF
// each end a line, the last line needs no end, and a byte order mark before the first field is
// skipped.
TEST(robots_places, are_the_addresses_of_sitemap_lines) {
    expectPlaces(
        {
            {"Sitemap: http://a.example/sitemap.xml\n", {"http://a.example/sitemap.xml"}},
            {"sitemap:http://a.example/s.xml", {"http://a.example/s.xml"}},
            {"  SiteMap \t:  http://a.example/s.xml \t\r\n", {"http://a.example/s.xml"}},
            {"Sitemap: http://a.example/s.xml# the map\n", {"http://a.example/s.xml"}},
            {"Sitemap: a\rSitemap: b\r\nSitemap: c", {"a", "b", "c"}},
            {"\xEF\xBB\xBFSitemap: a\n", {"a"}},
            {"User-agent: *\nDisallow: /old/\nAllow: /x.htm\nHost: old.example\n"
             "Sitemap: a\n",
             {"a"}},
        },
        ofKind(PageKind::RobotsTxt));
}

// The name must match as a whole and have its colon on the same line.
TEST(robots_places, are_never_in_comments_or_other_fields) {
    expectPlaces(
        {
            {"# Sitemap: http://no.example/\n", {}},
            {"Disallow: /x # Sitemap: http://no.example/\n", {}},
            {"Sitemaps: no\nSite map: no\nXSitemap: no\nSitemap no\n", {}},
            {"Sitemap:\nSitemap:   # none\n", {}},
            {"User-agent: *\nSitemap\n: no\n", {}},
        },
        ofKind(PageKind::RobotsTxt));
}

} // namespace
} // namespace wendrix::testing
