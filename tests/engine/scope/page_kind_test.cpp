// A page's name tells how it is read for its places.
#include "wendrix/scope/PageKind.h"

#include <gtest/gtest.h>

namespace wendrix::testing {
namespace {

// The comparison ignores case, and robots.txt must be the whole last name, so notrobots.txt and
// robots.txt.bak fall back to Html. An ending needs its dot: a file called just "xml" is Html too.
TEST(page_kind, is_told_by_the_name_after_the_last_slash) {
    const struct {
        const char* path;
        PageKind kind;
    } rows[] = {
        {"a.htm", PageKind::Html},
        {"site/Style.CSS", PageKind::StyleSheet},
        {"sitemap.xml", PageKind::Xml},
        {"/site/maps/Post-Sitemap.XML", PageKind::Xml},
        {"robots.txt", PageKind::RobotsTxt},
        {"/site/ROBOTS.TXT", PageKind::RobotsTxt},
        {"/site/notrobots.txt", PageKind::Html},
        {"/site/robots.txt.bak", PageKind::Html},
        {"/site/robots.txt/a.htm", PageKind::Html},
        {"/site.xml/a.htm", PageKind::Html},
        {"/site/xml", PageKind::Html},
    };
    // The path is added to a failure because the kinds alone would not tell which row broke.
    for (const auto& row : rows)
        EXPECT_EQ(pageKindNamed(row.path), row.kind) << row.path;
}

} // namespace
} // namespace wendrix::testing
