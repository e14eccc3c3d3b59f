// A page's places do not depend on where its bytes are cut into the pieces fed: inside a
// tag, a name, a value, a reference, a keyword, an end tag, a character.
#include "PlaceTexts.h"

#include "wendrix/encoding/PageEncoding.h"

namespace wendrix::testing {
namespace {

// Something of every kind of place and of every state around them.
const std::string page =
    "<!DOCTYPE html><html manifest=m.appcache><head>\n"
    "<meta content=\"0;\n URL='r.htm'\" http-equiv=refresh>"
    "<meta content=\"http://o.example/\" property=og:url>\n"
    "<style>@import \"i.css\"; a { b: url( \"u.png\" ) } /* url(no) */ c{d:url(e\\).png)}</style>"
    "<script><!--\nvar a = \"s1\", b = `t${'s2'}u`, r = /\"no\"/; // 'no'\n"
    "document.write(\"<script></script>\"); --></script>"
    "<script type=application/ld+json>{\"@id\": \"http://j.example/\"}</script>"
    "<title>&lt;a href=no&gt;</title></head>\n"
    "<body background=bg.gif onload=\"go(&quot;/h.htm&quot;)\"><!-- <a href=no> -->"
    "<A\n HREF = \"/a&#47;b.htm\" ping='p1 p2'>x</a><a href=un/quoted/>"
    "<img srcset=\"s1.jpg 1x, data:x,y 2x, s3.jpg (a, b) 3x\" data-src=d.jpg>"
    "<param value=v.swf name=movie><textarea><a href=no></textarea>"
    "<pre><a href=pre.htm>src=\"no\"</a></pre><svg><![CDATA[<a href=no>]]>"
    "<use xlink:href=#i /></svg><object data=o.swf archive=\"a1.jar,a2.jar\">"
    "<div style='background:url(&#39;/s.png&#39;)'>"
    "<a href=\"\xE6\x97\xA5\xE6\x9C\xAC.htm\">\xE6\x97\xA5</a></body></html>\n";

// The scan of the uncut text is the measure for the others. Ranges are compared rather than texts,
// so a place found at a shifted position fails even if its text looks the same. The text is
// scanned again for each position in it, so the time grows with the square of its length; keep the
// texts short.
void expectSameInEveryCut(const std::string& text, const LinkScanOptions& options) {
    const std::vector<PlaceRange> whole = placesOf(text, options);
    // The cuts at 0 and at the text's size are tried too, where one side has no bytes. ASSERT
    // leaves this function at the first cut that differs, as one fault would otherwise be reported
    // for many cuts.
    for (std::size_t cut = 0; cut <= text.size(); ++cut)
        ASSERT_EQ(placesOf(text, options, {cut}), whole) << "cut at " << cut;
    // Cutting before each byte but the first leaves pieces of one byte: a text of three bytes is
    // cut at 1 and 2. This catches state that survives one cut but not several in a row.
    std::vector<std::size_t> everyByte;
    for (std::size_t cut = 1; cut < text.size(); ++cut)
        everyByte.push_back(cut);
    EXPECT_EQ(placesOf(text, options, everyByte), whole) << "a byte at a time";
}

TEST(scan_pieces, find_the_places_of_the_whole_page) {
    const LinkScanOptions options = withScripts();
    // The list is pinned first, since a scan that is wrong in the same way for every cut would
    // pass the comparison below. References and escapes stay as the page writes them, as in
    // "/a&#47;b.htm". "<script></script>" is a single string: after "<!--" an inner <script> makes
    // HTML pass over the first end tag. The param's value counts because of the name that follows
    // it.
    EXPECT_EQ(textsOf(page, placesOf(page, options)),
              (std::vector<std::string>{"m.appcache",
                                        "r.htm",
                                        "http://o.example/",
                                        "i.css",
                                        "u.png",
                                        "e\\).png",
                                        "s1",
                                        "t",
                                        "s2",
                                        "u",
                                        "<script></script>",
                                        "@id",
                                        "http://j.example/",
                                        "bg.gif",
                                        "/h.htm",
                                        "/a&#47;b.htm",
                                        "p1",
                                        "p2",
                                        "un/quoted/",
                                        "s1.jpg",
                                        "data:x,y",
                                        "s3.jpg",
                                        "d.jpg",
                                        "v.swf",
                                        "pre.htm",
                                        "#i",
                                        "o.swf",
                                        "a1.jar",
                                        "a2.jar",
                                        "/s.png",
                                        "\xE6\x97\xA5\xE6\x9C\xAC.htm"}));
    expectSameInEveryCut(page, options);
    // With the default options the literals of scripts and handlers are no places, so the same
    // bytes take another way through the scan and are cut again.
    expectSameInEveryCut(page, {});
}

TEST(scan_pieces, find_the_places_of_a_style_sheet_and_a_legacy_page) {
    expectSameInEveryCut("@import 'a.css';\na { b: url(c\\ d.png) }/* url(no) */e{f:url(g)}",
                         ofKind(PageKind::StyleSheet));
    LinkScanOptions shiftJis = withScripts();
    // In Shift_JIS 83 5C is one character whose second byte equals a backslash. Taken for an
    // escape, it would hide the quote after it and the string would run on. A cut between the two
    // bytes must therefore remember that 5C is a second byte, in a script, in a style and in a
    // handler.
    shiftJis.encoding = encodingForLabel("shift_jis");
    expectSameInEveryCut("<script>a = \"\x83\x5C\"; b = '\x83\x5C\\'';</script>"
                         "<div style=\"b:url(\x83\x5C)\" onclick='f(\"\x83\x5C\")'>",
                         shiftJis);
}

// A sitemap whose prolog HTML would find a place in, a page of another root read as HTML,
// and a robots.txt.
TEST(scan_pieces, find_the_places_of_a_sitemap_and_a_robots_txt) {
    // To HTML the DOCTYPE ends at the first ">", that of the ENTITY, so the link after it looks
    // like a real tag. Its place has to be dropped again when urlset turns up as the root, even if
    // the two arrive in different pieces.
    const std::string sitemap =
        "\xEF\xBB\xBF<?xml version=\"1.0\"?><!-- <a href=no> -->\n"
        "<!DOCTYPE urlset [<!ENTITY a \"x\"> <a href='no'> ]>\n"
        "<urlset xmlns=\"http://no.example/\"><url><loc> http://a.example/x&amp;y </loc>"
        "<xhtml:link rel=\"alternate\" href=\"/de/\"/><image:image><image:loc><![CDATA[i]]]>"
        "</image:loc></image:image><lastmod>no</lastmod><loc>a<!-- no -->b</loc></url></urlset>\n";
    // The CDATA text "i]" keeps its first bracket, because only the last two belong to the closing
    // "]]>". The comment inside the last <loc> splits its text into two places, "a" and "b".
    EXPECT_EQ(textsOf(sitemap, placesOf(sitemap, ofKind(PageKind::Xml))),
              (std::vector<std::string>{"http://a.example/x&amp;y", "/de/", "i]", "a", "b"}));
    expectSameInEveryCut(sitemap, ofKind(PageKind::Xml));
    // With feed as its root the page is read as HTML, so this covers the other outcome of the
    // decision at the root.
    expectSameInEveryCut("<?xml version=\"1.0\"?><feed><link href=\"a\"/><id>no</id></feed>",
                         ofKind(PageKind::Xml));
    expectSameInEveryCut("User-agent: *\r\n  SITEMAP : http://a.example/s.xml # no\r\n"
                         "# Sitemap: no\nSitemap:b",
                         ofKind(PageKind::RobotsTxt));
}

} // namespace
} // namespace wendrix::testing
