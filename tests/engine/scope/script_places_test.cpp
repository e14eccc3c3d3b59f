// With inScripts, the string literals of scripts and event handlers, read as JavaScript
// tokenizes: past comments, escapes and regular expression literals.
#include "PlaceTexts.h"

namespace wendrix::testing {
namespace {

// The code is put in unchanged, so an end tag within it would end the script there.
std::string script(const std::string& code) {
    return "<script>" + code + "</script>";
}

// A place is what stands between the quotes, with escapes and continued lines left as written. A
// template gives one place for each piece of text around its ${...} parts, and empty pieces give
// none. Braces are matched inside a substitution: in `x${ {k: "v"}.k }y` the first "}" closes the
// object and the second returns to the template, which makes "y" text again. A "$" without "{" is
// plain text.
TEST(script_places, are_string_and_template_literals) {
    expectPlaces(
        {
            {script(R"(a = "x.htm"; b = 'y.htm';)"), {"x.htm", "y.htm"}},
            {script(R"(a = "say \"hi\""; b = 'it\'s'; c = "\\")"),
             {R"(say \"hi\")", R"(it\'s)", R"(\\)"}},
            {script("a = \"one \\\ntwo\";"), {"one \\\ntwo"}},
            {script("a = \"one \\\r\ntwo\";"), {"one \\\r\ntwo"}},
            {script("a = `t.htm`; b = `a${c}b${d + \"e\"}f`;"), {"t.htm", "a", "b", "e", "f"}},
            {script("a = `x${ {k: \"v\"}.k }y`;"), {"x", "v", "y"}},
            {script("a = `a${`b${`c`}`}d`;"), {"a", "b", "c", "d"}},
            {script("a = `$a \\` $`;"), {"$a \\` $"}},
            {script("a = `${x}`; b = \"\";"), {}},
        },
        withScripts());
}

// What comes before a slash tells whether it divides or opens a regular expression: after "=",
// return, typeof or a block's "}" it opens one, after a value such as (1) or x[1] it divides. A
// slash inside [...] does not end the expression. A string still open at the line's end is dropped
// and reading goes on with the next line. An unclosed template loses even the pieces before its
// ${...}. "-->" starts a comment only at the beginning of a line, so c-->'yes' is a decrement and
// a comparison.
TEST(script_places, are_never_in_comments_or_regular_expressions) {
    expectPlaces(
        {
            {script("// \"no\"\na = \"yes\";"), {"yes"}},
            {script("/* \"no\" */ a = \"yes\"; /* 'no\n' */"), {"yes"}},
            {script("a = /\"no\"/g; b = \"yes\";"), {"yes"}},
            {script("a = /[/\"]/; b = \"yes\";"), {"yes"}},
            {script("a = /\\/\"/; b = \"yes\";"), {"yes"}},
            {script("a = b / c / \"yes\";"), {"yes"}},
            {script("a = (1) / 2 / 'yes'; b = x[1] / 'yes';"), {"yes", "yes"}},
            {script("function f() { return /'no'/.test(s) || 'yes'; }"), {"yes"}},
            {script("x = typeof /'no'/; if (a) {} /'no'/.test(b); c = 'yes';"), {"yes"}},
            {script("a = \"no\nb = \"yes\";"), {"yes"}},
            {script("a = 'no"), {}},
            {script("a = `no ${b}"), {}},
            {script("<!-- \"no\"\na = \"yes\";\n--> \"no\"\n  --> 'no'\nb = c-->'yes';"),
             {"yes", "yes"}},
        },
        withScripts());
}

// The script ends at its end tag, even inside a string, which is then cut short and dropped.
TEST(script_places, end_with_the_script) {
    // Once the script has ended the page is HTML again, so the link's href is found but the quoted
    // text in <p> is not. A script with a src still has its body read.
    expectPlaces(
        {
            {R"(<script>a = "</script><a href="after">)", {"after"}},
            {R"(<script>a = "x"</script><p>"no"</p>)", {"x"}},
            {R"(<script src="a.js">b = "c"</script>)", {"a.js", "c"}},
        },
        withScripts());
}

// Scripts of other types (templates, data) are not read, but JSON-LD and modules are.
TEST(script_places, are_in_scripts_that_run_and_json) {
    // The type is compared whole after its outer blanks are taken off, so one with a parameter
    // does not count. Of two type attributes the first decides.
    expectPlaces(
        {
            {R"(<script type="application/ld+json">{"@id": "http://x.example/"}</script>)",
             {"@id", "http://x.example/"}},
            {R"(<script type=module>import a from "./a.js";</script>)", {"./a.js"}},
            {R"(<script type=" text/javascript ">a = "x"</script>)", {"x"}},
            {R"(<script language="JavaScript">a = "x"</script>)", {"x"}},
            {R"(<script type="text/template"><a href="no"> "no"</script>)", {}},
            {R"(<script type="text/javascript; x=y">a = "no"</script>)", {}},
            {R"(<script type="text/plain" type="text/javascript">a = "no"</script>)", {}},
        },
        withScripts());
}

// References are decoded before the code is read, so &quot; and &#39; open and close strings like
// plain quotes. A repeated onclick is ignored, as HTML keeps the first, and the bare name "on" is
// no handler.
TEST(script_places, are_in_event_handlers) {
    expectPlaces(
        {
            {R"(<a onclick="location = '/x.htm'" href="y.htm">)", {"/x.htm", "y.htm"}},
            {R"~(<a onclick="open(&quot;/x.htm&quot;)">)~", {"/x.htm"}},
            {R"~(<a onclick="open(&#39;/x.htm&#39;, &#x27;w&#x27;)">)~", {"/x.htm", "w"}},
            {R"(<body ONLOAD='go("/x.htm")'>)", {"/x.htm"}},
            {R"(<a onclick="'a'" onmouseover="'b'" onclick="'c'">)", {"a", "b"}},
            {R"(<a onclick=" // 'no' ">)", {}},
            {R"(<a on="'no'" onclick>)", {}},
        },
        withScripts());
}

// Reading scripts has to be asked for; by default even JSON-LD gives nothing.
TEST(script_places, are_none_without_in_scripts) {
    expectPlaces({
        {script(R"(a = "x.htm";)"), {}},
        {R"~(<a onclick="open('/x.htm')">)~", {}},
        {R"(<script type="application/ld+json">{"url": "http://x.example/"}</script>)", {}},
    });
}

} // namespace
} // namespace wendrix::testing
