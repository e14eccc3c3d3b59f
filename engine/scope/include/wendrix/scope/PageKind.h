#pragma once
// How a page is read for its link places, told by its name: a style sheet, an XML page (a
// sitemap when its root element says so), a robots.txt, or HTML.

#include <cstdint>
#include <string_view>

namespace wendrix {

enum class PageKind : std::uint8_t {
    Html,
    // CSS from its first byte: url(...) and @import.
    StyleSheet,
    // Read as XML up to its root element: a <urlset> or <sitemapindex> makes it a sitemap,
    // whose places are the text of <loc> (<image:loc>, <video:content_loc>...) and the href
    // of <xhtml:link>; any other root (a feed, XHTML) leaves it read as HTML.
    Xml,
    // Lines of fields: the address of each Sitemap: line.
    RobotsTxt,
};

// By the name after the path's last "/", ASCII letters in either case: *.css, *.xml,
// robots.txt, and HTML for any other.
PageKind pageKindNamed(std::string_view path);

} // namespace wendrix
