// The attributes that hold addresses, and the tags a browser reads them in.
#include "PlaceTexts.h"

namespace wendrix::testing {
namespace {

// The row decides by element and attribute name, not by how the value looks, so "clsid:D27C" and
// the bare fragment "#map" come back whole. In imagesrcset the descriptor is left out: "a.jpg 1x"
// gives "a.jpg".
TEST(link_attributes, hold_one_address_each) {
    expectPlaces({
        {R"(<a href="http://old.example/a">x</a>)", {"http://old.example/a"}},
        {R"(<img src='/img/a.png'>)", {"/img/a.png"}},
        {R"(<form action="/send"><button formaction=/other>)", {"/send", "/other"}},
        {R"(<video poster="p.jpg" src="v.mp4">)", {"p.jpg", "v.mp4"}},
        {R"(<blockquote cite="http://c.example/">)", {"http://c.example/"}},
        {R"(<img longdesc="d.htm" usemap="#map">)", {"d.htm", "#map"}},
        {R"(<body background="bg.gif"><table background=t.gif>)", {"bg.gif", "t.gif"}},
        {R"(<html manifest="site.appcache">)", {"site.appcache"}},
        {R"(<object classid="clsid:D27C" codebase="http://cb.example/x.cab" data="m.swf">)",
         {"clsid:D27C", "http://cb.example/x.cab", "m.swf"}},
        {R"(<svg><use xlink:href="#icon"/><image href="i.png"/></svg>)", {"#icon", "i.png"}},
        {R"(<img data-src="a.jpg" data-lazy-src="b.jpg" data-original="c.jpg">)",
         {"a.jpg", "b.jpg", "c.jpg"}},
        {R"(<link rel=preload as=image imagesrcset="a.jpg 1x">)", {"a.jpg"}},
        {R"(<embed src="e.swf">)", {"e.swf"}},
    });
}

// One attribute gives a separate place for each address. Blanks split ping, and commas or blanks
// split archive; a run of them, as in "a.jar, b.jar", leaves no empty place between.
TEST(link_attributes, hold_lists_of_addresses) {
    expectPlaces({
        {R"(<a href=x ping="http://p.example/1  http://p.example/2">)",
         {"x", "http://p.example/1", "http://p.example/2"}},
        {R"(<applet archive="a.jar, b.jar c.jar">)", {"a.jar", "b.jar", "c.jar"}},
        {R"(<object archive=" a.jar,b.jar ">)", {"a.jar", "b.jar"}},
    });
}

// Other elements' data and value, and other attributes, hold no address.
TEST(link_attributes, are_only_those_of_the_table) {
    // Names must match whole: "hrefx", "xhref" and "data-srcx" only contain a known name. A full
    // address in title or in an input's value is still no place.
    expectPlaces({
        {R"(<div data="x.htm" value="y.htm" content="z.htm" title="http://t.example/">)", {}},
        {R"(<a name="http://n.example/" id="/i" class="/c">)", {}},
        {R"(<input value="http://v.example/">)", {}},
        {R"(<a hrefx="a" xhref="b" data-srcx="c">)", {}},
    });
}

// The value may come before the name that decides on it, so it can't be settled until the name is
// read. In the last row "m.swf" must still precede "s", since places are compared in page order
// and textsOf expects them sorted.
TEST(link_attributes, of_a_param_depend_on_its_name_in_any_order) {
    expectPlaces({
        {R"(<param name="movie" value="m.swf">)", {"m.swf"}},
        {R"(<param value="m.swf" name="Movie">)", {"m.swf"}},
        {R"(<param name=src value=s.mid><param name=url value=u.wmv>)", {"s.mid", "u.wmv"}},
        {R"(<param name="quality" value="high">)", {}},
        {R"(<param value="m.swf">)", {}},
        // The address another attribute holds stays in its order after the deciding one.
        {R"(<param value="m.swf" src="s" name="movie">)", {"m.swf", "s"}},
    });
}

} // namespace
} // namespace wendrix::testing
