// Maps as tables, of tabs (the one format address mode always read) and of comma-separated
// values: a pair a line, each a prefix.

#include "MapRows.h"
#include "wendrix/seam/AddressMessages.h"

#include <gtest/gtest.h>

namespace wendrix::testing {
namespace {

// Entries carry their line in the text, with comments and blank lines counted, so "/a" after "#
// moved" and an empty line is at 3. A second pair that differs from the first only by trailing
// slashes adds no entry.
TEST(table_maps, tabs_give_a_prefix_a_line_as_they_always_did) {
    expectReadings(
        MapFormat::Tsv,
        {
            {"/a\t/b\n", {prefix("/a", "/b", 1)}},
            {"# moved\n\n/a\t/b\r\nhttps://old.example/x\thttps://new.example/y\n",
             {prefix("/a", "/b", 3), prefix("https://old.example/x", "https://new.example/y", 4)}},
            {"  \n/a\t/b", {prefix("/a", "/b", 2)}},
            {"/blog\t/news\n/blog/\t/news/\n", {prefix("/blog", "/news", 1)}},
            {"", {}},
        });
}

// A good first line does not save the map, and the number is that of the bad line. Only the first
// tab separates: in the last row the new address is "/b\t/c", refused for the tab inside it.
TEST(table_maps, a_line_of_tabs_that_holds_no_pair_of_addresses_refuses_the_map) {
    expectRefusals(MapFormat::Tsv,
                   {
                       {"/a\t/b\n/c /d\n", 2, messages::pairWithoutTab()},
                       {"/a\t/b\n\t/d\n", 2, messages::pairWithEmptySearch()},
                       {"/a\t\n", 1, messages::mapSideEmpty()},
                       {"/a\xff\t/b\n", 1, messages::pairNotUtf8()},
                       {"/a\t/b\t/c\n", 1, sideRefused("/b\t/c", messages::addressWithSpace())},
                   });
}

// The column names are known whatever their case and the spaces around them, and their row still
// counts as a line, so the first pair is at 2.
TEST(table_maps, commas_give_a_prefix_a_row_past_a_row_that_names_the_columns) {
    expectReadings(MapFormat::Csv,
                   {
                       {"old,new\n/a,/b\n", {prefix("/a", "/b", 2)}},
                       {"From,To\r\n\"/a,1\",\"/b\"\n", {prefix("/a,1", "/b", 2)}},
                       {"SOURCE , Target\n/a , /b\n", {prefix("/a", "/b", 2)}},
                       {"/a,/b\n/c,/d\n", {prefix("/a", "/b", 1), prefix("/c", "/d", 2)}},
                       {"# moved\n/x,/y", {prefix("/x", "/y", 2)}},
                       // Only the first row may name the columns.
                       {"/a,/b\nold,new\n", {prefix("/a", "/b", 1), prefix("old", "new", 2)}},
                   });
}

// An empty field after a last comma counts, so "/a,/b," has three. In the last row the doubled
// quote stands for one quote within the field, and the address /b" is then refused for holding it.
TEST(table_maps, a_row_that_is_not_two_fields_refuses_the_map) {
    expectRefusals(MapFormat::Csv,
                   {
                       {"/a,/b\n/a,/b,/c\n", 2, messages::mapFieldCount(3)},
                       {"/a\n", 1, messages::mapFieldCount(1)},
                       {"/a,/b,\n", 1, messages::mapFieldCount(3)},
                       {"\"/a,/b\n", 1, messages::mapQuoteNotClosed()},
                       {"\"/a\"x,/b\n", 1, messages::mapTextAfterQuote()},
                       {"/a,\"/b\"\"\"\n", 1, sideRefused("/b\"", messages::addressWithQuote())},
                   });
}

} // namespace
} // namespace wendrix::testing
