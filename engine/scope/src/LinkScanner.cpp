#include "PlaceFinder.h"
#include "PlaceList.h"
#include "RobotsLines.h"
#include "SitemapPlaces.h"
#include "wendrix/scope/HtmlTokenizer.h"
#include "wendrix/scope/LinkPlaces.h"

namespace wendrix {

struct LinkScanner::State {
    explicit State(const LinkScanOptions& options)
        : kind(options.styleSheet ? PageKind::StyleSheet : options.kind),
          places(options.memoryLimit, sizeof(State)), finder(options, places), tokenizer(finder),
          units(options.encoding), sitemap(places), robots(places) {
        if (kind == PageKind::StyleSheet)
            finder.startStyleSheet();
        units.start(false); // XML's references are left as written, for the matcher to decode
    }

    void feedXml(std::string_view bytes);

    PageKind kind;
    std::uint64_t offset = 0; // of the page's next byte
    PlaceList places;
    PlaceFinder finder;
    HtmlTokenizer tokenizer;
    UnitReader units; // of a sitemap or a robots.txt
    SitemapPlaces sitemap;
    RobotsLines robots;
};

// Up to its root element an XML page is read both ways, a byte at a time, so that the HTML
// reading stops where the root names a sitemap; what it found before is then no place.
void LinkScanner::State::feedXml(std::string_view bytes) {
    const bool undecided = sitemap.root() == SitemapPlaces::Root::Unknown;
    std::size_t read = 0;
    for (; read < bytes.size() && sitemap.root() == SitemapPlaces::Root::Unknown; ++read)
        units.feed(bytes.substr(read, 1), offset + read, sitemap);
    if (sitemap.root() != SitemapPlaces::Root::Sitemap) {
        tokenizer.feed(bytes);
        return;
    }
    if (undecided)
        places.dropFrom(0);
    units.feed(bytes.substr(read), offset + read, sitemap);
}

LinkScanner::LinkScanner(const LinkScanOptions& options)
    : state_(std::make_unique<State>(options)) {}

LinkScanner::~LinkScanner() = default;

void LinkScanner::feed(std::string_view bytes) {
    State& s = *state_;
    switch (s.kind) {
    case PageKind::Html:
        s.tokenizer.feed(bytes);
        break;
    case PageKind::StyleSheet:
        s.finder.content(bytes, s.offset);
        break;
    case PageKind::Xml:
        s.feedXml(bytes);
        break;
    case PageKind::RobotsTxt:
        s.units.feed(bytes, s.offset, s.robots);
        break;
    }
    s.offset += bytes.size();
}

void LinkScanner::finish() {
    State& s = *state_;
    switch (s.kind) {
    case PageKind::StyleSheet:
        s.finder.contentEnd(s.offset);
        break;
    case PageKind::Xml:
        if (s.sitemap.root() == SitemapPlaces::Root::Sitemap)
            s.sitemap.finish();
        else
            s.tokenizer.finish();
        break;
    case PageKind::RobotsTxt:
        s.robots.finish();
        break;
    case PageKind::Html:
        s.tokenizer.finish();
        break;
    }
}

std::vector<PlaceRange> LinkScanner::takePlaces() {
    return state_->places.take();
}

} // namespace wendrix
