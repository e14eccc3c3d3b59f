// A map holds addresses only, whatever its format: a side that could break out of the server
// rules written from it later refuses the map, naming its line, after the format's own quotes.

#include "MapRows.h"
#include "wendrix/seam/AddressMessages.h"

#include <gtest/gtest.h>

namespace wendrix::testing {
namespace {

struct InjectedRow {
    MapFormat format;
    std::string text;
    std::int64_t line;
    // The side as it stands once the format's quotes and escapes are undone, since that is what
    // the message shows. Empty means the refusal is not about a side, and reason is then the whole
    // explanation.
    std::string side;
    std::string reason;
};

// Three reasons cover more characters than their names say. Control characters and the no-break
// space are refused as spaces; backslash, backquote and angle brackets as quotes; semicolon,
// dollar and braces as syntax. A side with both a semicolon and a space, as in the first row, is
// refused for syntax.
TEST(map_values, a_side_that_is_no_address_refuses_the_map_in_every_format) {
    const std::string space = messages::addressWithSpace();
    const std::string quote = messages::addressWithQuote();
    const std::string syntax = messages::mapSideWithSyntax();
    const InjectedRow rows[] = {
        {MapFormat::Tsv, "/x\t/y\n/a\t/b; evil\n", 2, "/b; evil", syntax},
        {MapFormat::Tsv, "/a\t\"/b\"\n", 1, "\"/b\"", quote},
        {MapFormat::Tsv, "/a\t${x}\n", 1, "${x}", syntax},
        {MapFormat::Tsv, "/a\t/b$x\n", 1, "/b$x", syntax},
        {MapFormat::Apache, "Redirect 301 /a /b$1\n", 1, "/b$1", syntax},
        {MapFormat::Tsv, "/a\x7f\t/b\n", 1, "/a\x7f", space},
        {MapFormat::Csv, "/a,/b`id`\n", 1, "/b`id`", quote},
        {MapFormat::Csv, "/a\xc3,/b\n", 1, "/a\xc3", messages::mapSideNotUtf8()},
        {MapFormat::Csv, "/a,/b<script>\n", 1, "/b<script>", quote},
        {MapFormat::Csv, "\"/a\nb\",/c\n", 1, "", messages::mapQuoteNotClosed()},
        {MapFormat::Apache, "Redirect 301 /a /b;evil\n", 1, "/b;evil", syntax},
        {MapFormat::Apache, "Redirect 301 /a /b\\x\n", 1, "/b\\x", quote},
        {MapFormat::Apache, "Redirect 301 /a {x}\n", 1, "{x}", syntax},
        {MapFormat::Apache, "Redirect 301 /a </b>\n", 1, "</b>", quote},
        {MapFormat::Nginx, "location = /a { return 301 '/b\"'; }\n", 1, "/b\"", quote},
        {MapFormat::Nginx, "location = /a { return 301 \"/b\\n\"; }\n", 1, "/b\n", space},
        {MapFormat::Nginx, "map $uri $new {\n  /a /b}x;\n}\n", 2, "/b}x", syntax},
        {MapFormat::Netlify, "/a /b\x01 301\n", 1, "/b\x01", space},
        {MapFormat::Netlify,
         "/a /b\xc2\xa0"
         "c\n",
         1,
         "/b\xc2\xa0"
         "c",
         space},
        {MapFormat::Netlify, "/a /b${x}\n", 1, "/b${x}", syntax},
        {MapFormat::Netlify, "/a;rm /b\n", 1, "/a;rm", syntax},
    };
    for (const InjectedRow& row : rows) {
        SCOPED_TRACE(row.text);
        // Mirrors the two shapes of refusal: a reason wrapped with the side it concerns, or the
        // bare reason.
        const std::string why = row.side.empty() ? row.reason : sideRefused(row.side, row.reason);
        EXPECT_EQ(refusalOf(row.text, row.format),
                  messages::mapLineRefused(mapOrigin, row.line, why));
    }
}

} // namespace
} // namespace wendrix::testing
