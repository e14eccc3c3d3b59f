#include "wendrix/seam/ShownText.h"

#include <atomic>

namespace wendrix {

namespace {

// Atomic because the journal's prune thread may report while a run goes on.
std::atomic<TextStyle> style{nullptr};

} // namespace

void setShownTextStyle(TextStyle newStyle) {
    style.store(newStyle);
}

std::string shownText(std::string_view text) {
    const TextStyle current = style.load();
    return current ? current(text) : std::string(text);
}

} // namespace wendrix
