#pragma once
// Made-up pages for measuring the link scan: each a block repeated, of what pages hold
// (text, links, a srcset, inline style, a script with strings and a regular expression).

#include <string>

namespace wendrix::bench {

inline const std::string& typicalBlock() {
    static const std::string block =
        "<div class=\"post\" style=\"background:url('/img/bg.png') no-repeat\">\n"
        "<h2><a href=\"http://www.old.example.org/blog/2009/entry.htm\" title=\"An entry\">"
        "An entry about things</a></h2>\n"
        "<p>Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor "
        "incididunt ut labore et dolore magna aliqua. Ut enim ad minim veniam, quis nostrud "
        "exercitation ullamco laboris nisi ut aliquip ex ea commodo consequat &amp; more.</p>\n"
        "<img src=\"/img/photo.jpg\" srcset=\"/img/photo.jpg 1x, /img/photo@2x.jpg 2x\" "
        "alt=\"A photo\" width=\"640\" height=\"480\">\n"
        "<!-- a comment about the layout, with <a href=\"no\"> in it -->\n"
        "<p>Duis aute irure dolor in <a href=/rel/link.htm>reprehenderit</a> in voluptate "
        "velit esse cillum dolore eu fugiat nulla pariatur. Excepteur sint occaecat.</p>\n"
        "<script>var track = \"http://stats.example.org/t.gif\", re = /\\d+\"x/g;\n"
        "function go(n) { return n / 2 > 1 ? 'big' : `small ${n}`; } // note\n</script>\n"
        "<form action=\"/search\" method=\"get\"><input name=\"q\" value=\"\"></form>\n"
        "</div>\n";
    return block;
}

// The page a block at a time, up to bytes: without line ends when oneLine.
inline std::string pageOf(std::size_t bytes, bool oneLine = false) {
    std::string block = typicalBlock();
    if (oneLine)
        for (char& c : block)
            c = c == '\n' ? ' ' : c;
    std::string page;
    page.reserve(bytes + block.size());
    while (page.size() < bytes)
        page += block;
    return page;
}

} // namespace wendrix::bench
