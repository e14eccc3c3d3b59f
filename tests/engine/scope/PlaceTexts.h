#pragma once
// The link places a scan finds in a page, as the bytes each covers; on the way, what every
// scan owes is checked: the places sorted, apart, not empty and inside the page.

#include "wendrix/scope/LinkPlaces.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix::testing {

inline std::vector<std::string> textsOf(std::string_view page,
                                        const std::vector<PlaceRange>& places) {
    std::vector<std::string> texts;
    std::uint64_t after = 0;
    for (const PlaceRange& place : places) {
        EXPECT_LE(after, place.start) << "a place before the end of the one before it";
        EXPECT_LT(place.start, place.end) << "an empty place";
        EXPECT_LE(place.end, page.size()) << "a place past the page's end";
        texts.emplace_back(page.substr(place.start, place.end - place.start));
        after = place.end;
    }
    return texts;
}

// The page fed in the pieces that cuts part it into (each an offset), then finished.
inline std::vector<PlaceRange> placesOf(std::string_view page, const LinkScanOptions& options,
                                        const std::vector<std::size_t>& cuts = {}) {
    LinkScanner scanner(options);
    std::size_t from = 0;
    for (const std::size_t cut : cuts) {
        scanner.feed(page.substr(from, cut - from));
        from = cut;
    }
    scanner.feed(page.substr(from));
    scanner.finish();
    return scanner.takePlaces();
}

inline std::vector<std::string> placeTexts(std::string_view page,
                                           const LinkScanOptions& options = {}) {
    return textsOf(page, placesOf(page, options));
}

inline LinkScanOptions withScripts() {
    LinkScanOptions options;
    options.inScripts = true;
    return options;
}

inline LinkScanOptions ofKind(PageKind kind) {
    LinkScanOptions options;
    options.kind = kind;
    return options;
}

// A page and the places it must have, as their texts in order.
struct PlaceRow {
    std::string page;
    std::vector<std::string> places;
};

inline void expectPlaces(const std::vector<PlaceRow>& rows, const LinkScanOptions& options = {}) {
    for (const PlaceRow& row : rows)
        EXPECT_EQ(placeTexts(row.page, options), row.places) << row.page;
}

} // namespace wendrix::testing
