// The places of a sitemap: the text of <loc>, <image:loc> and the videos' addresses, and the
// href of <xhtml:link>, read as XML; an XML page of another root element is read as HTML.
#include "PlaceTexts.h"

#include "wendrix/encoding/PageEncoding.h"

namespace wendrix::testing {
namespace {

const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\"\n"
                         "  xmlns:xhtml=\"http://www.w3.org/1999/xhtml\">\n";

std::string inUrlset(const std::string& urls) {
    return head + urls + "</urlset>\n";
}

void expectSitemapPlaces(const std::vector<PlaceRow>& rows) {
    expectPlaces(rows, ofKind(PageKind::Xml));
}

TEST(sitemap_places, are_the_trimmed_text_of_address_elements) {
    expectSitemapPlaces({
        {inUrlset("<url><loc>http://a.example/</loc></url>"), {"http://a.example/"}},
        {inUrlset("<url>\n  <loc>\n    http://a.example/x \t\n  </loc>\n</url>"),
         {"http://a.example/x"}},
        {inUrlset("<url><loc>http://a.example/?x=1&amp;y=2&#47;z</loc></url>"),
         {"http://a.example/?x=1&amp;y=2&#47;z"}},
        {"<sitemapindex><sitemap><loc>http://a.example/s1.xml</loc>"
         "<lastmod>http://no.example/</lastmod></sitemap></sitemapindex>",
         {"http://a.example/s1.xml"}},
        {inUrlset("<url><loc>/p</loc><image:image><image:loc>i.png</image:loc>"
                  "<image:caption>http://no.example/</image:caption></image:image></url>"),
         {"/p", "i.png"}},
        {inUrlset("<url><video:video><video:thumbnail_loc>t.jpg</video:thumbnail_loc>"
                  "<video:title>no.mp4</video:title><video:content_loc>c.mp4</video:content_loc>"
                  "<video:player_loc allow_embed=\"yes\">p.swf</video:player_loc>"
                  "</video:video></url>"),
         {"t.jpg", "c.mp4", "p.swf"}},
        // The local name is what counts, whatever the prefix; names keep their case in XML.
        {"<s:urlset xmlns:s=\"x\"><s:url><s:loc>a</s:loc><LOC>no</LOC><locx>no</locx>"
         "</s:url></s:urlset>",
         {"a"}},
    });
}

TEST(sitemap_places, are_the_href_of_links) {
    expectSitemapPlaces({
        {inUrlset("<url><loc>a</loc><xhtml:link rel=\"alternate\" hreflang=\"de\" "
                  "href=\"http://a.example/de/\"/></url>"),
         {"a", "http://a.example/de/"}},
        {inUrlset("<xhtml:link href = ' b ' hreflang='en'></xhtml:link>"), {"b"}},
        {inUrlset("<xhtml:link href=\"b\" href=\"no\"/><xhtml:meta href=\"no\"/>"), {"b"}},
        {inUrlset("<xhtml:link rel=\"x>\" href=\"b\"/>"), {"b"}},
        // A tag the page cuts off is none.
        {head + "<xhtml:link href=\"http://a.example/\"", {}},
    });
}

TEST(sitemap_places, are_in_cdata_and_never_in_comments_or_other_markup) {
    expectSitemapPlaces({
        {inUrlset("<url><loc><![CDATA[http://a.example/?x=1&y=2]]></loc></url>"),
         {"http://a.example/?x=1&y=2"}},
        {inUrlset("<url><loc>\n <![CDATA[ http://a.example/ ]]>\n</loc></url>"),
         {"http://a.example/"}},
        {inUrlset("<url><loc><![CDATA[a]b]]c[d]]]></loc></url>"), {"a]b]]c[d]"}},
        {inUrlset("<url><loc>http://a.example/<!-- http://no.example/ --></loc></url>"),
         {"http://a.example/"}},
        {inUrlset("<url><loc>a<!-- -- > -->b<?pi <loc>no</loc> ?>c</loc></url>"), {"a", "b", "c"}},
        {inUrlset("<!-- <url><loc>http://no.example/</loc></url> -->"), {}},
        {inUrlset("<url><loc/>no<loc>a<b>no</b>c</loc>no</url>"), {"a", "c"}},
        {inUrlset("<url><loc>a < b</loc></url>"), {"a < b"}},
        {"<?xml-stylesheet type=\"text/xsl\" href=\"http://no.example/s.xsl\"?>\n"
         "<!DOCTYPE urlset [<!ENTITY e \"<loc>no</loc>\"> ]>\n"
         "<urlset><url><loc>a</loc></url></urlset>",
         {"a"}},
        // The page's end ends the text it leaves open.
        {head + "<url><loc>http://a.example/", {"http://a.example/"}},
        {head + "<url><loc><![CDATA[http://a.example/]", {"http://a.example/]"}},
        {"\xEF\xBB\xBF<urlset><url><loc>a</loc></url></urlset>", {"a"}},
    });
}

// Before its root an XML page is read both ways: what HTML found there is dropped when the
// root names a sitemap, and a page of another root keeps the places HTML finds.
TEST(sitemap_places, are_only_in_a_page_whose_root_is_a_sitemap) {
    expectSitemapPlaces({
        {"<!DOCTYPE urlset [<!ENTITY a \"x\"> <a href='no'> ]>"
         "<urlset><url><loc>a</loc><a href=\"no\"/></url></urlset>",
         {"a"}},
        {"<feed xmlns=\"http://www.w3.org/2005/Atom\"><link href=\"http://a.example/\"/>"
         "<id>http://no.example/</id><loc>no</loc></feed>",
         {"http://a.example/"}},
        {"<rss><channel><link>http://no.example/</link></channel></rss>", {}},
        {"<!DOCTYPE html><html><a href=\"x.htm\">", {"x.htm"}},
        {"x <urlset><url><loc>no</loc><a href=\"yes\"></url></urlset>", {"yes"}},
        {"</x><urlset><url><loc>no</loc><a href=\"yes\"></url></urlset>", {"yes"}},
        {"<urlsetx><url><loc>no</loc><a href=\"yes\"></url></urlsetx>", {"yes"}},
    });
}

// In Shift_JIS 83 5D is a character, so its "]" does not end a CDATA section.
TEST(sitemap_places, are_read_by_the_encodings_characters) {
    const std::string page = "<urlset><url><loc><![CDATA[a\x83]]>b]]></loc></url></urlset>";
    LinkScanOptions shiftJis = ofKind(PageKind::Xml);
    shiftJis.encoding = encodingForLabel("shift_jis");
    EXPECT_EQ(placeTexts(page, shiftJis), std::vector<std::string>{"a\x83]]>b"});
    EXPECT_EQ(placeTexts(page, ofKind(PageKind::Xml)), (std::vector<std::string>{"a\x83", "b]]>"}));
}

} // namespace
} // namespace wendrix::testing
