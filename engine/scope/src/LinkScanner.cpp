#include "PlaceFinder.h"
#include "PlaceList.h"
#include "wendrix/scope/HtmlTokenizer.h"
#include "wendrix/scope/LinkPlaces.h"

namespace wendrix {

struct LinkScanner::State {
    explicit State(const LinkScanOptions& options)
        : styleSheet(options.styleSheet), places(options.memoryLimit, sizeof(State)),
          finder(options, places), tokenizer(finder) {
        if (styleSheet)
            finder.startStyleSheet();
    }

    bool styleSheet;
    std::uint64_t offset = 0; // of a style sheet's next byte
    PlaceList places;
    PlaceFinder finder;
    HtmlTokenizer tokenizer;
};

LinkScanner::LinkScanner(const LinkScanOptions& options)
    : state_(std::make_unique<State>(options)) {}

LinkScanner::~LinkScanner() = default;

void LinkScanner::feed(std::string_view bytes) {
    if (!state_->styleSheet) {
        state_->tokenizer.feed(bytes);
        return;
    }
    state_->finder.content(bytes, state_->offset);
    state_->offset += bytes.size();
}

void LinkScanner::finish() {
    if (state_->styleSheet)
        state_->finder.contentEnd(state_->offset);
    else
        state_->tokenizer.finish();
}

std::vector<PlaceRange> LinkScanner::takePlaces() {
    return state_->places.take();
}

} // namespace wendrix
