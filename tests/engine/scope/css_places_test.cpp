// The addresses of CSS: url(...) in style attributes, <style> elements and style sheets, and
// @import strings, read past comments, strings and escapes as CSS tokenizes them.
#include "PlaceTexts.h"

namespace wendrix::testing {
namespace {

std::string styled(const std::string& css) {
    return "<div style='" + css + "'>";
}

TEST(css_places, are_the_inside_of_url_with_or_without_quotes) {
    expectPlaces({
        {styled("background:url(a.png)"), {"a.png"}},
        {styled("background:url(\"a.png\")"), {"a.png"}},
        {styled("background: URL( a.png ) no-repeat"), {"a.png"}},
        {styled("background:url( \"a b.png\" )"), {"a b.png"}},
        {styled("background:url(a.png), url(b.png)"), {"a.png", "b.png"}},
        {styled("b:url(a\\).png)"), {"a\\).png"}},
        {styled("b:url(\"a\\\".png\") url(c)"), {"a\\\".png", "c"}},
        {styled("b:url(a b) url(c)"), {"c"}},
        {styled("b:url(a\"b) url(c)"), {"c"}},
        {styled("b:url(a(b) url(c)"), {"c"}},
        {styled("b:url() url(\"\") url(c)"), {"c"}},
        {styled("b:myurl(a) -url(b) #url(c) url(d)"), {"d"}},
        {styled("b:u\\rl(a) url(d)"), {"d"}},
        {styled("content:\"url(a)\"; b:url(d)"), {"d"}},
        {styled("/* url(a) */ b:url(d)"), {"d"}},
        {styled("b:url(d"), {"d"}},
        {"<div style=\"b:url(&quot;/a.png&quot;)\">", {"/a.png"}},
        {"<div style=\"b:url(&#39;/a.png&#39;)\">", {"/a.png"}},
        {"<div style=\"b:url(&quot/a.png&quot)\">", {"/a.png"}},
        // "&quot=" is no reference, so the string runs on to the end, where CSS ends it.
        {"<div style=\"b:url(&quot;/a.png&quot=)\">", {"/a.png&quot=)"}},
        {"<div style=\"b:url(/a.png)\" data-src=\"c.png\">", {"/a.png", "c.png"}},
    });
}

TEST(css_places, are_in_style_elements_with_imports) {
    expectPlaces({
        {R"(<style>@import "a.css"; @import 'b.css' screen;</style>)", {"a.css", "b.css"}},
        {R"(<style>@import url(a.css); @IMPORT "b.css";</style>)", {"a.css", "b.css"}},
        {R"(<style>@import/* x */"a.css";</style>)", {"a.css"}},
        {R"(<style>@importx "a.css"; @media print { a { b: url(c.png) } }</style>)", {"c.png"}},
        {R"~(<style>a { content: "\"url(no)" } b { c: url(yes) }</style>)~", {"yes"}},
        {"<style>a { content: \"no\nurl(yes) }</style>", {"yes"}},
        {R"(<style>a{b:url(c.png</style><a href=after>)", {"c.png", "after"}},
        // What looked like an end tag is CSS again: "/", then the function url(.
        {R"(<style>a{b:</url(x.png)}</styles>{c:url(y.png)}</style>)", {"x.png", "y.png"}},
        {R"(<style>a{b:"url(</style><a href=after>)", {"after"}},
        {R"(<style>@font-face { src: url(f.woff2) format("woff2") }</style>)", {"f.woff2"}},
    });
}

// A style sheet on its own is CSS from its first byte: markup in it is no tag. Its kind
// says so, and styleSheet as well.
TEST(css_places, are_in_a_whole_style_sheet) {
    LinkScanOptions flagged;
    flagged.styleSheet = true;
    for (const LinkScanOptions& sheet : {ofKind(PageKind::StyleSheet), flagged})
        expectPlaces(
            {
                {R"(@import "a.css"; b { c: url(d.png) } <a href="no">)", {"a.css", "d.png"}},
                {R"(/* </style> url(no) */ e { f: url('g.png') })", {"g.png"}},
                {R"(a { b: url(c.png)", {"c.png"}},
            },
            sheet);
}

} // namespace
} // namespace wendrix::testing
