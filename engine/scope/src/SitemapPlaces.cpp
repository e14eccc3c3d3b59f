#include "SitemapPlaces.h"

#include <algorithm>
#include <array>

namespace wendrix {

namespace {

// The local names of the elements whose text is an address.
constexpr std::array<std::string_view, 4> addressElements = {"loc", "content_loc", "player_loc",
                                                             "thumbnail_loc"};

} // namespace

void SitemapPlaces::startTag(std::string_view name) {
    if (root_ == Root::Unknown)
        root_ = name == "urlset" || name == "sitemapindex" ? Root::Sitemap : Root::Other;
    placeElement_ =
        std::find(addressElements.begin(), addressElements.end(), name) != addressElements.end();
    link_ = name == "link";
    href_ = {};
}

void SitemapPlaces::attribute(std::string_view name) {
    inHref_ = link_ && name == "href" && href_.end == 0; // the first href is the one taken
    hrefValue_.start();
}

void SitemapPlaces::valueUnit(const Unit& unit) {
    if (inHref_)
        hrefValue_.read(unit);
}

void SitemapPlaces::valueEnd() {
    if (inHref_)
        href_ = hrefValue_.place();
    inHref_ = false;
}

void SitemapPlaces::tagEnd(bool empty) {
    if (root_ == Root::Sitemap)
        places_.add(href_.start, href_.end);
    if (empty)
        return;
    ++depth_;
    if (placeElement_) {
        placeDepth_ = depth_;
        text_.start();
    }
}

void SitemapPlaces::endTag() {
    if (root_ == Root::Unknown)
        root_ = Root::Other; // an end tag before any start tag: no XML
    if (depth_ == placeDepth_)
        placeDepth_ = 0;
    depth_ -= depth_ > 0 ? 1 : 0;
}

void SitemapPlaces::textUnit(const Unit& unit) {
    if (root_ == Root::Unknown && !isUnitWhitespace(unit.c) && !mark_.holds(unit))
        root_ = Root::Other; // text before the root: no XML
    if (inPlace())
        text_.read(unit);
}

void SitemapPlaces::textBreak() {
    if (!inPlace())
        return;
    if (root_ == Root::Sitemap)
        places_.add(text_.place().start, text_.place().end);
    text_.start();
}

} // namespace wendrix
