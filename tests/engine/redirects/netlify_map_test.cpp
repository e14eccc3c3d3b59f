// Netlify's _redirects as a map: a rule is exact, "OLD/* NEW/:splat" a prefix, and rewrites,
// errors, other splats and placeholders and rules for some requests only are left out.

#include "MapRows.h"
#include "wendrix/seam/AddressMessages.h"

#include <gtest/gtest.h>

namespace wendrix::testing {
namespace {

TEST(netlify_maps, a_redirect_is_exact_and_a_splat_of_what_lies_below_a_prefix) {
    // An exact rule followed by the splat rule for the same place becomes one prefix entry. It
    // keeps the first rule's line and addresses: after /blog/ to /news/ the prefix has its
    // trailing slashes, after /blog to /news it has none.
    expectReadings(
        MapFormat::Netlify,
        {
            {"/a /b\n/c /d 301\n/e /f 302\n/g /h 303\n/i /j 307\n/k /l 308\n/m /n 301!\n",
             {exact("/a", "/b", 1), exact("/c", "/d", 2), exact("/e", "/f", 3),
              exact("/g", "/h", 4), exact("/i", "/j", 5), exact("/k", "/l", 6),
              exact("/m", "/n", 7)}},
            {"https://old.example/a https://new.example/b 301!\n",
             {exact("https://old.example/a", "https://new.example/b", 1)}},
            {"/blog/* /news/:splat 301\n", {prefix("/blog", "/news", 1)}},
            {"/blog /news 301\n/blog/* /news/:splat 301\n", {prefix("/blog", "/news", 1)}},
            {"/blog/ /news/ 301\n/blog/* /news/:splat 301\n", {prefix("/blog/", "/news/", 1)}},
            {"/* https://new.example/:splat 301!\n", {prefix("/", "https://new.example", 1)}},
            {"# moved\n\n  /a   /b   301  \n", {exact("/a", "/b", 3)}},
        });
}

TEST(netlify_maps, rows_that_are_no_plain_redirect_are_left_out_with_why) {
    expectReadings(
        MapFormat::Netlify,
        {
            {"/a /b 200\n/c /d 404\n",
             {},
             {{1, messages::leftOutRewrite()}, {2, messages::leftOutStatus("404")}}},
            {"/a/* /b 301\n/a/:id /b/:id 301\n",
             {},
             {{1, messages::leftOutPlaceholders()}, {2, messages::leftOutPlaceholders()}}},
            {"/store id=:id /blog/:id 301\n", {}, {{1, messages::leftOutQueryCondition()}}},
            {"/a /b 302 Country=us,ca\n/c /d Language=en\n",
             {},
             {{1, messages::leftOutVisitorCondition("Country=us,ca")},
              {2, messages::leftOutVisitorCondition("Language=en")}}},
        });
}

// Words are judged by position. Redirect stands where the old address belongs and foo where the
// new one does, so each is reported as that address missing; a word after the two addresses that
// is neither status nor condition is named as not a status.
TEST(netlify_maps, a_row_without_its_two_addresses_refuses_the_map) {
    expectRefusals(MapFormat::Netlify,
                   {
                       {"Redirect 301 /a /b\n", 1, messages::mapNoOldAddress()},
                       {"/a /b\n/a\n", 2, messages::mapNoNewAddress()},
                       {"/a foo /b\n", 1, messages::mapNoNewAddress()},
                       {"/a /b permanent\n", 1, messages::mapNotAStatus("permanent")},
                       {"/a /b 301 extra\n", 1, messages::mapNotAStatus("extra")},
                       {"/a /b\"c 301\n", 1, sideRefused("/b\"c", messages::addressWithQuote())},
                   });
}

} // namespace
} // namespace wendrix::testing
