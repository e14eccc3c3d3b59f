// A strict reading takes every rule of a map or refuses it at the first rule left out.

#include "MapRows.h"

#include <gtest/gtest.h>

namespace wendrix::testing {
namespace {

constexpr const char* partlyTaken = "Redirect 301 /a /b\nRedirectMatch ^/c /d\nRedirect gone /e\n";

TEST(strict_maps, the_first_rule_left_out_refuses_the_map_given_or_recognised) {
    for (const std::optional<MapFormat> format :
         {std::optional(MapFormat::Apache), std::optional<MapFormat>()}) {
        try {
            readRedirectMap(partlyTaken, mapOrigin, format, true);
            ADD_FAILURE() << "read whole";
        } catch (const MapRefused& refusal) {
            EXPECT_EQ(refusal.what(),
                      messages::mapStrictLeftOut(mapOrigin, 2, messages::leftOutRegex()));
            EXPECT_EQ(refusal.line(), 2);
        }
    }
}

TEST(strict_maps, a_map_whose_every_rule_is_taken_is_read_as_without_strictness) {
    // The second line redirects nothing, yet strictness must not count it as a rule left out;
    // otherwise maps written for Apache, which open with it, could not be read back strictly.
    const std::string whole = "Redirect 301 /a /b\nRewriteEngine On\n";
    const ReadMap strict = readRedirectMap(whole, mapOrigin, MapFormat::Apache, true);
    EXPECT_EQ(strict.entries, std::vector{prefix("/a", "/b", 1)});
    const ReadMap lax = readRedirectMap(partlyTaken, mapOrigin, MapFormat::Apache, false);
    EXPECT_EQ(lax.entries, std::vector{prefix("/a", "/b", 1)});
    EXPECT_EQ(lax.leftOut, (std::vector<LeftOutLine>{{2, messages::leftOutRegex()},
                                                     {3, messages::leftOutStatus("gone")}}));
}

} // namespace
} // namespace wendrix::testing
