#pragma once
// The places of a sitemap: the text of each <loc> (of a <url> or <sitemap>, and <image:loc>),
// <video:content_loc>, <video:player_loc> and <video:thumbnail_loc>, and the href of
// <xhtml:link>. The page is one only when its root element is <urlset> or <sitemapindex>,
// which it tells as soon as that element's name is read.

#include "AddressLists.h"
#include "ByteOrderMark.h"
#include "PlaceList.h"
#include "XmlMarkup.h"

namespace wendrix {

class SitemapPlaces : public XmlSink {
public:
    explicit SitemapPlaces(PlaceList& places) : places_(places), markup_(*this) {}

    enum class Root : std::uint8_t { Unknown, Sitemap, Other };
    Root root() const { return root_; }

    void read(const Unit& unit) { markup_.read(unit); }
    void finish() { markup_.finish(); }

    void startTag(std::string_view name) override;
    void attribute(std::string_view name) override;
    void valueUnit(const Unit& unit) override;
    void valueEnd() override;
    void tagEnd(bool empty) override;
    void endTag() override;
    void textUnit(const Unit& unit) override;
    void textBreak() override;

private:
    bool inPlace() const { return placeDepth_ != 0 && depth_ == placeDepth_; }

    PlaceList& places_;
    XmlMarkup markup_;
    ByteOrderMark mark_;
    Root root_ = Root::Unknown;
    std::uint64_t depth_ = 0;      // of the open elements
    std::uint64_t placeDepth_ = 0; // of the open element whose text is a place; 0: none
    TrimmedValue text_;            // the run of text being read in it
    // The start tag being read.
    bool placeElement_ = false;
    bool link_ = false;
    bool inHref_ = false;
    TrimmedValue hrefValue_;
    PlaceRange href_; // added at the tag's end, so that a tag the page cuts off has none
};

} // namespace wendrix
