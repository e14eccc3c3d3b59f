// A map written out as server rules: read back, the rules give the map's entries again; the
// most specific old path comes first; what a format cannot hold is a comment naming it; and no
// address that could break out of the rules is written.

#include "MapRows.h"
#include "wendrix/seam/AddressMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace wendrix::testing {
namespace {

using Said = std::tuple<std::string, std::string, MapEntryKind>;

// What the entries say, whatever their lines and order.
std::vector<Said> said(const std::vector<MapEntry>& entries) {
    std::vector<Said> all;
    all.reserve(entries.size());
    for (const MapEntry& entry : entries)
        all.emplace_back(entry.from, entry.to, entry.kind);
    // Line numbers are dropped but duplicates stay, so an entry that comes back twice, or not at
    // all, still makes the comparison fail. Sorting the tuples lets the rules stand in an order
    // other than the map's.
    std::ranges::sort(all);
    return all;
}

// Root paths with and without trailing slashes, signs of regular expressions and of
// mod_rewrite, the root itself, whole new addresses.
const std::vector<MapEntry> pathMap = {
    prefix("/blog", "/news", 1),
    prefix("/docs/", "https://docs.example/", 2),
    exact("/a.html", "/b.html", 3),
    exact("/x/y/", "/z/", 4),
    exact("/p+q(1)[2]", "/r%20s%7B", 5),
    exact("/", "/home", 6),
    prefix("/shop", "https://shop.example", 7),
};

// Tables hold prefixes only, so there is no exact entry here. The comma in "/a,b" comes back from
// comma-separated values only if that field is written in quotes; bare, its row would have three
// fields and be refused.
const std::vector<MapEntry> tableMap = {
    prefix("/blog", "/news", 1),
    prefix("/docs/", "https://docs.example/", 2),
    prefix("/a,b", "/c", 3),
    prefix("https://old.example/x", "https://new.example/y", 4),
};

struct TripRow {
    MapFormat format;
    std::vector<MapEntry> entries;
};

TEST(redirect_rules, read_back_give_the_entries_of_the_map_in_each_format) {
    // Old addresses with a host go to Netlify alone among the three rule formats: for Apache and
    // Nginx such an entry becomes a comment and would be missing when read back.
    std::vector<MapEntry> siteMap = pathMap;
    siteMap.push_back(prefix("https://old.example/", "https://new.example/", 8));
    siteMap.push_back(exact("https://old.example/about", "https://new.example/team", 9));
    const TripRow rows[] = {{MapFormat::Tsv, tableMap},
                            {MapFormat::Csv, tableMap},
                            {MapFormat::Apache, pathMap},
                            {MapFormat::Nginx, pathMap},
                            {MapFormat::Netlify, siteMap}};
    for (const TripRow& row : rows) {
        const std::string rules = redirectRules(row.entries, row.format);
        SCOPED_TRACE(rules);
        // Read strictly, so a written rule that the reader cannot take throws here instead of
        // quietly dropping out of the entries.
        const ReadMap read = readRedirectMap(rules, mapOrigin, row.format, true);
        EXPECT_EQ(said(read.entries), said(row.entries));
        // Recognised as what they are, too.
        EXPECT_EQ(readRedirectMap(rules, mapOrigin, std::nullopt, true).format, row.format);
    }
}

TEST(redirect_rules, put_the_most_specific_old_path_first) {
    const std::vector<MapEntry> entries = {
        prefix("/a", "/x", 1),  exact("/a/b/c", "/y", 2), prefix("/a/b", "/z", 3),
        exact("/a/b", "/w", 4), exact("/q", "/r", 5),     prefix("/a/", "/s", 6),
    };
    EXPECT_EQ(redirectRules(entries, MapFormat::Netlify), "/a/b/c /y 301\n"
                                                          "/a/b /w 301\n"
                                                          "/a/b /z 301\n"
                                                          "/a/b/* /z/:splat 301\n"
                                                          "/q /r 301\n"
                                                          "/a /x 301\n"
                                                          "/a/* /x/:splat 301\n"
                                                          "/a/ /s 301\n"
                                                          "/a/* /s/:splat 301\n");
    // Redirect already matches by prefix, so a prefix takes one line, while an exact entry needs
    // an anchored RewriteRule. Its leading slash is optional because mod_rewrite strips it in
    // per-directory rules, and NE keeps escapes such as %20 from being escaped again.
    EXPECT_EQ(redirectRules(entries, MapFormat::Apache), "RewriteEngine On\n"
                                                         "RewriteRule ^/?a/b/c/?$ /y [R=301,NE,L]\n"
                                                         "RewriteRule ^/?a/b/?$ /w [R=301,NE,L]\n"
                                                         "Redirect 301 /a/b /z\n"
                                                         "RewriteRule ^/?q/?$ /r [R=301,NE,L]\n"
                                                         "Redirect 301 /a /x\n"
                                                         "Redirect 301 /a/ /s\n");
}

TEST(redirect_rules, write_no_location_of_nginx_twice) {
    // Nginx refuses a configuration that has the same location twice. The exact "/a/" already
    // takes both "= /a/" and "= /a", so the prefix "/a" may add only "^~ /a/": a request for "/a"
    // goes to "/b", one for "/a/x" to "/c/x".
    const std::string rules =
        redirectRules({exact("/a/", "/b", 1), prefix("/a", "/c", 2)}, MapFormat::Nginx);
    EXPECT_EQ(rules, "location = /a/ { return 301 /b; }\n"
                     "location = /a { return 301 /b; }\n"
                     "location ^~ /a/ { rewrite ^/a/(.*)$ /c/$1 permanent; }\n");
}

struct CommentRow {
    MapFormat format;
    MapEntry unwritable;
    const char* why;
};

TEST(redirect_rules, name_in_a_comment_each_entry_the_format_cannot_hold) {
    const MapEntry written = prefix("/blog", "/news", 1);
    const CommentRow rows[] = {
        {MapFormat::Tsv, exact("/a", "/b", 2), messages::ruleExactInTable()},
        {MapFormat::Csv, exact("/a", "/b", 2), messages::ruleExactInTable()},
        {MapFormat::Apache, exact("https://old.example/a", "/b", 2), messages::ruleHostOld()},
        {MapFormat::Apache, prefix("//old.example/a", "/b", 2), messages::ruleHostOld()},
        {MapFormat::Nginx, prefix("https://old.example/a", "/b", 2), messages::ruleHostOld()},
        {MapFormat::Netlify, exact("/a/:id", "/b", 2), messages::ruleNetlifyPattern()},
        {MapFormat::Netlify, exact("/a", "/b*", 2), messages::ruleNetlifyPattern()},
    };
    for (const CommentRow& row : rows) {
        // The writable entry goes along to show that one the format cannot hold neither stops the
        // others nor spoils the strict reading below, which has to pass over the comment.
        const std::string rules = redirectRules({written, row.unwritable}, row.format);
        SCOPED_TRACE(rules);
        const std::string comment = std::string("# ") + row.why + ": " + row.unwritable.from + " " +
                                    row.unwritable.to + "\n";
        EXPECT_NE(rules.find(comment), std::string::npos);
        const ReadMap read = readRedirectMap(rules, mapOrigin, row.format, true);
        EXPECT_EQ(said(read.entries), said({written}));
    }
}

TEST(redirect_rules, refuse_an_address_that_could_break_out_of_them) {
    const std::pair<const char*, const char*> sides[] = {
        {"/b; evil", messages::mapSideWithSyntax()},
        {"/b\"x", messages::addressWithQuote()},
        {"/b\nRedirect 301 / /evil", messages::addressWithSpace()},
        {"", messages::addressEmpty()},
    };
    for (const auto& [side, reason] : sides)
        for (const auto& [format, name] : mapFormatNames) {
            SCOPED_TRACE(name);
            try {
                // An exact entry is more than a table can hold and would otherwise end as a
                // comment, so the address has to be checked before that. A comment would not
                // contain it either: after the line break in the third side, the rest would stand
                // as a rule of its own.
                redirectRules({exact("/a", side, 3)}, format);
                ADD_FAILURE() << "written: " << side;
            } catch (const MapRefused& refusal) {
                EXPECT_EQ(refusal.what(), messages::ruleSideRefused(side, reason));
            }
        }
}

} // namespace
} // namespace wendrix::testing
