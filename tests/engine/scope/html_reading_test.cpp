// Pages read as a browser tokenizes them: where a tag and its values begin and end, and
// what is text, comment or raw text, whose bytes hold no link place.
#include "PlaceTexts.h"

namespace wendrix::testing {
namespace {

TEST(html_reading, finds_values_however_the_tag_is_written) {
    expectPlaces({
        {"<A HREF=\"Page.HTM\">", {"Page.HTM"}},
        {"<a\n  class=\"x\"\n  href\n  =\n  \"/multi/line\"\n>", {"/multi/line"}},
        {"<a href=/unquoted/x.htm title=t>", {"/unquoted/x.htm"}},
        {"<a href=x/>", {"x/"}},
        {"<a/href=x>", {"x"}},
        {R"(<a title="x"href="y">)", {"y"}},
        {R"(<a title=">" href="y">)", {"y"}},
        {R"(<a title='"' href='y'>)", {"y"}},
        {R"(<a href="first" href="second" HREF="third">)", {"first"}},
        {R"(<a href = " /spaced/ " >)", {"/spaced/"}},
        {R"(<a href="  a b  ">)", {"a b"}},
        {R"(<a href="" src=" ">)", {}},
        {R"(<a href>)", {}},
        {R"(<a href=">x">)", {">x"}},
        {R"(<a b=c=d href=e>)", {"e"}},
        {"<a href=x\t\fsrc=y\r\n>", {"x", "y"}},
        {R"(<a <a href=x>)", {"x"}},
    });
}

// A place covers the raw bytes of the value: its references stay as written.
TEST(html_reading, keeps_references_in_a_value_as_written) {
    expectPlaces({
        {R"(<a href="&#47;blog&#47;x">)", {"&#47;blog&#47;x"}},
        {R"(<a href="http://x.example/?a=1&amp;b=2">)", {"http://x.example/?a=1&amp;b=2"}},
        {R"(<a href=a&quot;b>)", {"a&quot;b"}},
        {R"(<a href="&#32;x&#32;">)", {"x"}}, // references to blanks are blanks around it
        {R"(<a href="&amp">)", {"&amp"}},
    });
}

TEST(html_reading, finds_no_place_in_text_comments_or_declarations) {
    expectPlaces({
        {R"(<p>see http://old.example/ or href="x"</p>)", {}},
        {R"(<!-- <a href="x"> --><a href="after">)", {"after"}},
        {R"(<!--> <a href="after">)", {"after"}},
        {R"(<!---> <a href="after">)", {"after"}},
        {R"(<!-- x --!> <a href="after">)", {"after"}},
        {R"(<!-- a -- > <a href="no"> --><a href=after>)", {"after"}},
        {R"(<!DOCTYPE html SYSTEM "about:legacy-compat"><a href=after>)", {"after"}},
        {R"(<?xml-stylesheet href="s.xsl"?><a href=after>)", {"after"}},
        {R"(<!x href="no"><a href=after>)", {"after"}},
        {R"(</ href="no"><a href=after>)", {"after"}},
        {R"(<![CDATA[<a href="no">]]><a href=after>)", {"after"}},
        {R"(</a href="no"><a href=after>)", {"after"}},
        {R"(a < b href="no" <3 <a href=after>)", {"after"}},
    });
}

// The text of <code> and <pre> is text; their tags are still tags.
TEST(html_reading, reads_tags_inside_code_and_pre) {
    expectPlaces({
        {R"(<code>&lt;a href="no"&gt; src="no"</code>)", {}},
        {R"(<pre>src="no" <a href="yes">x</a></pre>)", {"yes"}},
        {R"(<code><img src="yes"></code>)", {"yes"}},
    });
}

// Raw text and RCDATA run to their own end tag alone, as browsers read them.
TEST(html_reading, finds_no_place_in_raw_text) {
    expectPlaces({
        {R"(<textarea><a href="no"></textarea><a href=after>)", {"after"}},
        {R"(<title><a href="no"></title ><a href=after>)", {"after"}},
        {R"(<xmp><a href="no"></xmp><a href=after>)", {"after"}},
        {R"(<iframe><a href="no"></iframe><a href=after>)", {"after"}},
        {R"(<noembed><a href="no"></noembed><a href=after>)", {"after"}},
        {R"(<noframes><a href="no"></noframes><a href=after>)", {"after"}},
        {R"(<style><a href="no"></style><a href=after>)", {"after"}},
        {R"(<script><a href="no"></script><a href=after>)", {"after"}},
        {R"(<TEXTAREA><a href="no"></TextArea><a href=after>)", {"after"}},
        {R"(<textarea><a href="no"></textareas><a href="no"></textarea/><a href=after>)",
         {"after"}},
        {R"(<textarea/><a href="no"></textarea><a href=after>)", {"after"}},
        {R"(<plaintext></plaintext><a href="no">)", {}},
        {R"(<noscript><img src="yes"></noscript>)", {"yes"}},
        {R"(<textarea src="yes"></textarea>)", {"yes"}},
    });
}

// "<!--" in a script opens an escape in which "<script>" starts a part that "</script>"
// does not end; only "-->" or the outer "</script>" does.
TEST(html_reading, ends_scripts_where_browsers_do) {
    expectPlaces({
        {R"(<script><!--<script></script><a href="no">--></script><a href=after>)", {"after"}},
        {R"(<script><!-- x </script><a href=after>)", {"after"}},
        {R"(<script><!--<script>--></script><a href=after>)", {"after"}},
        {R"(<script><!--<script></script><a href="no"></script><a href=after>)", {"after"}},
        {R"(<script><!--<scripts></script><a href=after>)", {"after"}},
        {R"(<script>a</scripty><a href="no"></script><a href=after>)", {"after"}},
        {R"(<script>a</script	foo="x>y"><a href=after>)", {"after"}},
    });
}

// Inside <svg> and <math> a CDATA section runs to "]]>", and a self-closing <script> or
// <style> holds no content.
TEST(html_reading, reads_foreign_content) {
    expectPlaces({
        {R"(<svg><![CDATA[ <a href="no"> ]]><a href=after></svg>)", {"after"}},
        {R"(<svg><script href="s.js"/><a href=after></svg>)", {"s.js", "after"}},
        {R"(<math><style/><a href=after></math>)", {"after"}},
        {R"(<svg></svg><![CDATA[<a href="no">]]><a href=after>)", {"after"}},
    });
}

// A tag the page's end cuts off is dropped, as browsers drop it, with its places.
TEST(html_reading, drops_a_tag_the_page_ends_in) {
    expectPlaces({
        {R"(<a href="x")", {}},
        {R"(<a href="x"><a href=y)", {"x"}},
        {R"(<a href="x"><meta http-equiv=refresh content="0;url=y")", {"x"}},
        {R"(<a href="x"></a)", {"x"}},
        {R"(<a href="x"><!-- <a href="y")", {"x"}},
    });
}

} // namespace
} // namespace wendrix::testing
