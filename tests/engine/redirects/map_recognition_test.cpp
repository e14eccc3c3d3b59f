// A map read without its format named: a table of tabs where every line holds a tab, else the
// one format that reads every line; unclear maps are refused, naming --map-format.

#include "MapRows.h"

#include <gtest/gtest.h>

namespace wendrix::testing {
namespace {

// Each text yields exactly one entry, so the row holds it directly instead of a list.
struct RecognisedRow {
    std::string text;
    MapFormat format;
    MapEntry entry;
};

// Headers, block lines and rules that are left out still count as read by their format: the last
// row is Netlify's although its first line gives no entry, only the second.
TEST(map_recognition, each_format_is_recognised_by_its_lines) {
    const RecognisedRow rows[] = {
        {"/a\t/b\n", MapFormat::Tsv, prefix("/a", "/b", 1)},
        {"old,new\n/a,/b\n", MapFormat::Csv, prefix("/a", "/b", 2)},
        {"RewriteEngine On\nRedirect 301 /a /b\n", MapFormat::Apache, prefix("/a", "/b", 2)},
        {"server {\n  location = /a { return 301 /b; }\n}\n", MapFormat::Nginx,
         exact("/a", "/b", 2)},
        // Every line holds a tab, yet it is no table of tabs.
        {"\tlocation = /a { return 301 /b; }\n", MapFormat::Nginx, exact("/a", "/b", 1)},
        {"/a /b 301\n", MapFormat::Netlify, exact("/a", "/b", 1)},
        {"/x /y 302 Country=us,ca\n/a /b\n", MapFormat::Netlify, exact("/a", "/b", 2)},
    };
    for (const RecognisedRow& row : rows) {
        SCOPED_TRACE(row.text);
        // With no format given the reader has to choose one, and the row checks its choice as well
        // as the entry.
        const ReadMap read = readRedirectMap(row.text, mapOrigin, std::nullopt, false);
        EXPECT_EQ(read.format, row.format);
        EXPECT_EQ(read.entries, std::vector{row.entry});
    }
}

TEST(map_recognition, a_map_of_mixed_formats_is_refused_naming_the_format_that_read_furthest) {
    EXPECT_EQ(refusalOf("Redirect 301 /a /b\n/c /d 301\n", std::nullopt),
              messages::mapFormatUnclear(mapOrigin, "apache", 2, messages::leftOutUnknown("apache"),
                                         mapFormatNameList()));
}

TEST(map_recognition, a_table_of_tabs_with_a_bad_line_is_refused_at_that_line) {
    EXPECT_EQ(refusalOf("/a\t/b\n\t/c\n", std::nullopt),
              messages::mapLineRefused(mapOrigin, 2, messages::pairWithEmptySearch()));
}

TEST(map_recognition, lines_that_two_formats_read_alike_are_refused_naming_both) {
    EXPECT_EQ(refusalOf("RewriteEngine on;\n", std::nullopt),
              messages::mapFormatAmbiguous(mapOrigin, "apache, nginx"));
}

// With no line to judge by, the result is Tsv without entries and not a refusal.
TEST(map_recognition, a_map_of_comments_alone_is_an_empty_table) {
    const ReadMap read = readRedirectMap("# nothing moved yet\n\n", mapOrigin, std::nullopt, false);
    EXPECT_EQ(read.format, MapFormat::Tsv);
    EXPECT_TRUE(read.entries.empty());
}

// Names are checked in both directions, so the table and the two lookups cannot drift apart. The
// match is exact: upper case, a trailing space and the empty name are all unknown.
TEST(map_recognition, each_name_of_the_table_names_its_format_and_no_other_name_does) {
    for (const auto& [format, name] : mapFormatNames) {
        EXPECT_EQ(mapFormatNamed(name), format) << name;
        EXPECT_STREQ(mapFormatName(format), name);
    }
    for (const char* other : {"", "TSV", "htaccess", "nginx "})
        EXPECT_EQ(mapFormatNamed(other), std::nullopt) << other;
}

} // namespace
} // namespace wendrix::testing
