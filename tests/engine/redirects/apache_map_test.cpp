// Apache's redirects as a map: Redirect is a prefix, a RewriteRule whose pattern is one path
// exact, and every rule the map cannot take whole is left out with why.

#include "MapRows.h"
#include "wendrix/seam/AddressMessages.h"

#include <gtest/gtest.h>

namespace wendrix::testing {
namespace {

using messages::leftOutRegex, messages::leftOutRewrite, messages::leftOutStatus,
    messages::leftOutVariables;

// The status may be a number, a word such as permanent or seeother, or absent, and the directive's
// name may be in lower case; the entry is the same, since MapEntry is built here without a status.
TEST(apache_maps, redirects_are_prefixes_whatever_their_status_word) {
    expectReadings(MapFormat::Apache,
                   {
                       {"Redirect 301 /old /new\n", {prefix("/old", "/new", 1)}},
                       {"Redirect permanent /a https://new.example/a\n",
                        {prefix("/a", "https://new.example/a", 1)}},
                       {"redirect /a /b\n", {prefix("/a", "/b", 1)}},
                       {"Redirect seeother /a /b\nRedirect 308 /c /d\n",
                        {prefix("/a", "/b", 1), prefix("/c", "/d", 2)}},
                       {"RedirectPermanent /a /b\nRedirectTemp /c /d\n",
                        {prefix("/a", "/b", 1), prefix("/c", "/d", 2)}},
                       {"Redirect 301 \"/a\" '/b'\n", {prefix("/a", "/b", 1)}},
                       {"Redirect 301 \\\n    /a /b\n", {prefix("/a", "/b", 1)}},
                       {"Options +FollowSymLinks\nRewriteBase /\n# moved\n\nRedirect 301 /a /b\n",
                        {prefix("/a", "/b", 5)}},
                   });
}

// A pattern is turned back into the one path it matches: a missing leading slash is added, an
// optional slash at either end is dropped and escapes are undone, so ^/?a\-b/?$ becomes /a-b and
// ^$ becomes /. Flags are read whatever their case and order, and a target with a scheme needs no
// R flag to count as a redirect.
TEST(apache_maps, a_rewrite_of_one_path_is_exact_and_one_that_carries_the_rest_a_prefix) {
    // A last group that takes the rest is cut off both sides where it stands. ^blog/(.*)$ to
    // /news/$1 therefore keeps the slashes, /blog/ to /news/, while ^/?blog(/.*)?$ has its slash
    // inside the group and gives /blog to a target without one.
    expectReadings(
        MapFormat::Apache,
        {
            {"RewriteEngine On\nRewriteRule ^old\\.html$ /new.html [R=301,L]\n",
             {exact("/old.html", "/new.html", 2)}},
            {"RewriteRule ^/?a\\-b/?$ /c [L,R=302]\n", {exact("/a-b", "/c", 1)}},
            {"RewriteRule ^/a\\/b$ /c [R,L]\n", {exact("/a/b", "/c", 1)}},
            // An unescaped dot matches itself among others: the map takes that one.
            {"RewriteRule ^a.htm$ /b [r=301,nc,l]\n", {exact("/a.htm", "/b", 1)}},
            {"RewriteRule ^$ /home [R=301,L]\n", {exact("/", "/home", 1)}},
            {"RewriteRule ^a$ https://new.example/a\n", {exact("/a", "https://new.example/a", 1)}},
            {"RewriteRule ^a$ /b\\%20c [R=301,NE,L]\n", {exact("/a", "/b%20c", 1)}},
            {"RewriteRule ^blog/(.*)$ /news/$1 [R=301,L]\n", {prefix("/blog/", "/news/", 1)}},
            {"RewriteRule ^/?blog(/.*)?$ https://new.example/news$1 [R=301,L]\n",
             {prefix("/blog", "https://new.example/news", 1)}},
            {"<IfModule mod_rewrite.c>\n  RewriteEngine On\n  RewriteRule ^a$ /b [R=301,L]\n"
             "</IfModule>\n",
             {exact("/a", "/b", 3)}},
        });
}

TEST(apache_maps, rules_the_map_cannot_take_whole_are_left_out_with_why) {
    // Without R, a rule to a path is an internal rewrite, and so is one flagged P although its
    // target has a scheme. G and F count as statuses 410 and 403, listed like a written R=404. $2
    // is a variable here because its pattern has only one group. The Files section holds no
    // redirect, so nothing is listed for it.
    expectReadings(
        MapFormat::Apache,
        {
            {"RedirectMatch 301 ^/a(.*)$ /b$1\n", {}, {{1, leftOutRegex()}}},
            {"Redirect gone /a\nRedirect 410 /b\n",
             {},
             {{1, leftOutStatus("gone")}, {2, leftOutStatus("410")}}},
            {"RewriteRule ^a$ /b [L]\nRewriteRule ^c$ /d\n",
             {},
             {{1, leftOutRewrite()}, {2, leftOutRewrite()}}},
            {"RewriteRule ^(.*)$ /b [R=301,L]\nRewriteRule ^a+$ /b [R=301]\n"
             "RewriteRule ^a\\d$ /b [R=301]\nRewriteRule a$ /b [R=301]\n",
             {},
             {{1, leftOutRegex()}, {2, leftOutRegex()}, {3, leftOutRegex()}, {4, leftOutRegex()}}},
            {"RewriteRule ^a$ /b/%{HTTP_HOST} [R=301]\nRewriteRule ^a$ /b/%1 [R=301]\n"
             "RewriteRule ^a/(.*)$ /b/$2 [R=301]\n",
             {},
             {{1, leftOutVariables()}, {2, leftOutVariables()}, {3, leftOutVariables()}}},
            {"RewriteCond %{HTTP_HOST} ^old\\.example$\nRewriteRule ^a$ /b [R=301,L]\n"
             "RewriteRule ^c$ /d [R=301,L]\n",
             {exact("/c", "/d", 3)},
             {{2, messages::leftOutConditions()}}},
            {"RewriteRule ^a$ - [G]\nRewriteRule ^a$ /b [F]\nRewriteRule ^a$ /b [R=404]\n",
             {},
             {{1, leftOutStatus("410")}, {2, leftOutStatus("403")}, {3, leftOutStatus("404")}}},
            {"RewriteRule ^a$ http://backend/b [P]\n", {}, {{1, leftOutRewrite()}}},
            {"<Location /x>\n  Redirect 301 /a /b\n</Location>\nRedirect 301 /c /d\n"
             "<Files \".ht*\">\n  Require all denied\n</Files>\n",
             {prefix("/c", "/d", 4)},
             {{2, messages::leftOutSection("<Location>")}}},
            {"ErrorDocument 404 /404.html\n", {}, {{1, messages::leftOutUnknown("apache")}}},
        });
}

TEST(apache_maps, a_directive_without_the_words_it_takes_refuses_the_map) {
    // Flags without brackets are wrong words, not a flag list. In the last two rows the quotes are
    // well formed and come off first; it is the address inside them that is refused.
    expectRefusals(
        MapFormat::Apache,
        {
            {"Redirect 301 /a /b\nRedirect 301 /a\n", 2, messages::mapWrongWords("Redirect")},
            {"Redirect /a /b /c\n", 1, messages::mapWrongWords("Redirect")},
            {"RedirectPermanent /a\n", 1, messages::mapWrongWords("RedirectPermanent")},
            {"RewriteRule ^a$\n", 1, messages::mapWrongWords("RewriteRule")},
            {"RewriteRule ^a$ /b R=301\n", 1, messages::mapWrongWords("RewriteRule")},
            {"Redirect 301 \"/a /b\n", 1, messages::mapQuoteNotClosed()},
            {"Redirect 301 /a \"/b c\"\n", 1, sideRefused("/b c", messages::addressWithSpace())},
            {"RewriteRule ^a$ \"/b;x\" [R]\n", 1,
             sideRefused("/b;x", messages::mapSideWithSyntax())},
        });
}

} // namespace
} // namespace wendrix::testing
