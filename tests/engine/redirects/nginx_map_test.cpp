// nginx's redirects as a map: a location's return is exact (a prefix location's too, as its
// return drops the rest of the path), a rewrite of one path exact and one that carries the
// rest a prefix, a map of the path exact; the rest is no redirect, or left out with why.

#include "MapRows.h"
#include "wendrix/seam/AddressMessages.h"

#include <gtest/gtest.h>

namespace wendrix::testing {
namespace {

using messages::leftOutRegex, messages::leftOutRewrite, messages::leftOutVariables;

TEST(nginx_maps, a_location_that_returns_a_redirect_is_an_exact_entry) {
    // Two locations that differ only by a trailing slash and share a target fold into one entry,
    // the first. The last row expects neither entries nor left-out lines: a named location, a
    // regex location without a redirect, a return of 405 and a map of another variable are passed
    // over in silence.
    expectReadings(
        MapFormat::Nginx,
        {
            {"location = /a { return 301 /b; }\n", {exact("/a", "/b", 1)}},
            {"server {\n  listen 80;\n  server_name old.example;\n  location = /a {\n"
             "    return 301\n      https://new.example/b;\n  }\n}\n",
             {exact("/a", "https://new.example/b", 4)}},
            {"location /blog/ { return 301 /news/; }\n", {exact("/blog/", "/news/", 1)}},
            {"location ^~ /a { return 308 /b; }\nlocation =/c { return 302 /d; }\n",
             {exact("/a", "/b", 1), exact("/c", "/d", 2)}},
            {"location = /a { return https://new.example/a; }\n",
             {exact("/a", "https://new.example/a", 1)}},
            {"# moved\nlocation = /a { # the first\n  return 301 /b; return 301 /c; }\n",
             {exact("/a", "/b", 2)}},
            {"location = /a { return 301 /b; }\nlocation = /a/ { return 301 /b; }\n",
             {exact("/a", "/b", 1)}},
            {"location / { try_files $uri $uri/ =404; }\nlocation @app { return 301 /x; }\n"
             "types { text/html html; }\nlocation ~ \\.php$ { fastcgi_pass unix:/run/php.sock; }\n"
             "if ($request_method = POST) { return 405; }\n"
             "map $http_upgrade $connection_upgrade { default upgrade; '' close; }\n",
             {}},
        });
}

// A rewrite needs permanent, redirect or a target with a scheme to be taken. The question mark
// that ends /b? only tells nginx not to append the query, so it is not part of the address. An
// optional trailing slash in the pattern is dropped, giving /c for ^/c/?$.
TEST(nginx_maps, rewrites_and_maps_of_the_path_are_entries) {
    // The exact /blog and the rewrite of what lies below it join into one prefix without trailing
    // slashes, at the line of the first. In the map block, default and hostnames are not paths and
    // give nothing, and each pair is entered at its own line, here 4 and 5.
    expectReadings(
        MapFormat::Nginx,
        {
            {"rewrite ^/a$ /b permanent;\nrewrite ^/c/?$ /d redirect;\n",
             {exact("/a", "/b", 1), exact("/c", "/d", 2)}},
            {"rewrite ^/a\\.html$ https://new.example/a;\n",
             {exact("/a.html", "https://new.example/a", 1)}},
            {"rewrite ^/a$ /b? permanent;\n", {exact("/a", "/b", 1)}},
            {"rewrite \"^/a$\" '/b' permanent;\n", {exact("/a", "/b", 1)}},
            {"rewrite ^/blog/(.*)$ /news/$1 permanent;\nrewrite ^/x(.*)$ /y$1 permanent;\n",
             {prefix("/blog/", "/news/", 1), prefix("/x", "/y", 2)}},
            {"location = /blog { return 301 /news; }\n"
             "location ^~ /blog/ { rewrite ^/blog/(.*)$ /news/$1 permanent; }\n",
             {prefix("/blog", "/news", 1)}},
            {"map $uri $new {\n  default \"\";\n  hostnames;\n  /a /b;\n"
             "  \"/c\" https://new.example/c;\n}\n",
             {exact("/a", "/b", 4), exact("/c", "https://new.example/c", 5)}},
        });
}

TEST(nginx_maps, rules_the_map_cannot_take_whole_are_left_out_with_why) {
    expectReadings(
        MapFormat::Nginx,
        {
            {"location ~ ^/a { return 301 /b; }\nlocation ~* \\.php$ { return 301 /b; }\n",
             {},
             {{1, leftOutRegex()}, {2, leftOutRegex()}}},
            {"location = /a { return 301 https://new.example$request_uri; }\n"
             "return 301 https://new.example$request_uri;\n",
             {},
             {{1, leftOutVariables()}, {2, leftOutVariables()}}},
            {"server { return 301 https://new.example/; }\n",
             {},
             {{1, messages::leftOutWholeServer()}}},
            {"location = /a { return 404; }\nlocation = /b { return 301; }\n"
             "location = /c { return 200 \"moved\"; }\nreturn 444;\n",
             {},
             {{2, messages::leftOutNoNewAddress()}}},
            {"rewrite ^/a$ /b last;\nrewrite ^/a$ /b;\n",
             {},
             {{1, leftOutRewrite()}, {2, leftOutRewrite()}}},
            {"rewrite ^/a(\\d+)$ /b permanent;\nrewrite ^/a$ /b/$1 permanent;\n"
             "rewrite ^/(.*)$ $scheme://new.example/$1 permanent;\n",
             {},
             {{1, leftOutRegex()}, {2, leftOutVariables()}, {3, leftOutVariables()}}},
            {"if ($host = old.example) {\n  rewrite ^/a$ /b permanent;\n}\n"
             "location ~ ^/x {\n  if ($a) { return 301 /y; }\n}\n",
             {},
             {{2, messages::leftOutSection("if")}, {5, leftOutRegex()}}},
            {"map $uri $new { ~^/a /b; /c $x; }\n",
             {},
             {{1, leftOutRegex()}, {1, leftOutVariables()}}},
            {"/a /b;\n", {}, {{1, messages::leftOutUnknown("nginx")}}},
        });
}

TEST(nginx_maps, a_configuration_nginx_would_not_read_refuses_the_map) {
    // A brace does not end a statement, so return 301 /b } lacks its semicolon. Written against
    // the address it belongs to the word, and /b} is then refused as a side. A return with one
    // word needs a status or an address with a scheme, which is why return /b; has wrong words. A
    // location without a path, a map with one variable and an unknown rewrite flag fail the same
    // way.
    expectRefusals(
        MapFormat::Nginx,
        {
            {"location = /a { return 301 /b; }\n}\n", 2, messages::mapStrayClose()},
            {"server {\n  location = /a { return 301 /b; }\n", 1, messages::mapBlockNotClosed()},
            {"rewrite ^/a$ /b permanent\n", 1, messages::mapStatementNotEnded()},
            {"location = /a {\n  return 301 /b }\n", 2, messages::mapStatementNotEnded()},
            {"return 301 \"/b;\n", 1, messages::mapQuoteNotClosed()},
            {"location = /a { return 301 \"/b\"x; }\n", 1, messages::mapTextAfterQuote()},
            {"location = /a { return 301 \"/b c\"; }\n", 1,
             sideRefused("/b c", messages::addressWithSpace())},
            {"location = /a {\n  return 301 /b}; }\n", 2,
             sideRefused("/b}", messages::mapSideWithSyntax())},
            {"location = \"/a b\" { return 301 /b; }\n", 1,
             sideRefused("/a b", messages::addressWithSpace())},
            {"rewrite ^/a$ /b forever;\n", 1, messages::mapWrongWords("rewrite")},
            {"location { return 301 /b; }\n", 1, messages::mapWrongWords("location")},
            {"map $uri { /a /b; }\n", 1, messages::mapWrongWords("map")},
            {"return /b;\n", 1, messages::mapWrongWords("return")},
        });
}

} // namespace
} // namespace wendrix::testing
