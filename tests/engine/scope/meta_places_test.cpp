// A <meta>'s content is a place when its other attributes, before or after it, say so: the
// address of a refresh, or the whole of an Open Graph or Twitter card's address.
#include "PlaceTexts.h"

namespace wendrix::testing {
namespace {

// The content goes between double quotes as it stands, so a double quote inside it has to be
// written as &quot; or it would end the attribute early. Single quotes need no such care.
std::string refresh(const std::string& content) {
    return "<meta http-equiv=\"refresh\" content=\"" + content + "\">";
}

// The content must begin with a number, a bare fraction such as .5 included, followed by a
// semicolon, a comma or a blank; "0x" and "x" therefore give no place. A leading "url" is dropped
// only together with its "=", so "0; url x.htm" gives "url x.htm" and "0;urn:x" stays whole. A
// quoted address ends at its closing quote, which drops "trailing", or at the content's end if the
// quote is never closed.
TEST(meta_places, are_the_address_of_a_refresh_as_browsers_parse_it) {
    expectPlaces({
        {refresh("5; url=http://x.example/"), {"http://x.example/"}},
        {refresh("0;URL='x.htm'"), {"x.htm"}},
        {refresh("0; http://x.example/"), {"http://x.example/"}},
        {refresh("0;url=&quot;x.htm&quot; trailing"), {"x.htm"}},
        {refresh("0 , url = x.htm "), {"x.htm"}},
        {refresh("0.5;url=x.htm"), {"x.htm"}},
        {refresh(".5,x.htm"), {"x.htm"}},
        {refresh("0 x.htm"), {"x.htm"}},
        {refresh("0;urn:x"), {"urn:x"}},
        {refresh("0; u"), {"u"}},
        {refresh("0; url x.htm"), {"url x.htm"}},
        {refresh("0;url='x.htm"), {"x.htm"}},
        {refresh("0;url=&#39;x.htm&#39;"), {"x.htm"}},
        {refresh("5"), {}},
        {refresh("0;"), {}},
        {refresh("0;url="), {}},
        {refresh("x; url=y.htm"), {}},
        {refresh(";url=y.htm"), {}},
        {refresh("0x; url=y.htm"), {}},
    });
}

// When an attribute is repeated the first one counts, for http-equiv and content alike. Refresh
// wins over a card's property: "0;url=r" with og:url gives "r", not the whole content. A plain
// meta between two links adds nothing and does not disturb the links around it.
TEST(meta_places, are_decided_by_the_tags_other_attributes) {
    expectPlaces({
        {R"(<meta content="0;url=x.htm" http-equiv=Refresh>)", {"x.htm"}},
        {"<meta\n content=\"0;\n url=x.htm\"\n http-equiv=\" REFRESH \"\n>", {"x.htm"}},
        {R"(<meta http-equiv="content-type" content="text/html; url=x">)", {}},
        {R"(<meta http-equiv=refresh http-equiv=x content="0;url=a">)", {"a"}},
        {R"(<meta http-equiv=x http-equiv=refresh content="0;url=a">)", {}},
        {R"(<meta content="0;url=a" content="0;url=b" http-equiv=refresh>)", {"a"}},
        {R"(<meta property="og:url" content=" http://x.example/ ">)", {"http://x.example/"}},
        {R"(<meta content="http://x.example/i.png" property="og:image">)",
         {"http://x.example/i.png"}},
        {R"(<meta name="description" content="http://x.example/">)", {}},
        {R"(<meta name="keywords" property="og:url" content="u">)", {"u"}},
        {R"(<meta content="0;url=r" property="og:url" http-equiv=refresh>)", {"r"}},
        {R"(<meta charset=utf-8 content="http://x.example/">)", {}},
        {R"(<a href=x><meta content=y><a href=z>)", {"x", "z"}},
        {R"(<meta content="c" property="og:url" data-src="d">)", {"c", "d"}},
    });
}

TEST(meta_places, are_the_content_of_each_address_property) {
    for (const char* property : {"og:url", "og:image", "og:image:url", "og:image:secure_url",
                                 "og:video", "og:audio", "twitter:url", "twitter:image"}) {
        // Here the property is known before the content is reached.
        const std::string byProperty =
            std::string("<meta property=\"") + property + "\" content=\"http://a.example/\">";
        // Here the content comes first, so whether it is a place can be told only once the name
        // after it has been read.
        const std::string byName =
            std::string("<meta content=\"http://a.example/\" name=\"") + property + "\">";
        EXPECT_EQ(placeTexts(byProperty), std::vector<std::string>{"http://a.example/"})
            << property;
        EXPECT_EQ(placeTexts(byName), std::vector<std::string>{"http://a.example/"}) << property;
    }
}

} // namespace
} // namespace wendrix::testing
