/*
 * Prepares the search for a set of hosts in one of two ways, and find then follows whichever was
 * set up. The needles are folded to lower case once, so only the text is folded during a search.
 * Up to mostSkipped needles get skip tables, more get the automaton.
 */
#include "HostFinder.h"

#include <algorithm>
#include <numeric>

namespace wendrix {

namespace {

// More than these, and a step of the automaton costs less than trying each at a place.
constexpr std::size_t mostSkipped = 8;

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

HostFinder::HostFinder(std::vector<std::string> needles) : needles_(std::move(needles)) {
    for (std::string& needle : needles_)
        std::transform(needle.begin(), needle.end(), needle.begin(), lowerAscii);
    for (const std::string& needle : needles_)
        longest_ = std::max(longest_, needle.size());
    if (needles_.size() > mostSkipped) {
        automaton_.emplace(needles_, true);
        return;
    }
    byLength_.resize(needles_.size());
    std::iota(byLength_.begin(), byLength_.end(), 0);
    std::stable_sort(byLength_.begin(), byLength_.end(), [this](std::size_t a, std::size_t b) {
        return needles_[a].size() > needles_[b].size();
    });
    // Capped at 255 so that a step fits the table's byte; a longer needle is still compared in
    // full.
    shortest_ = 255;
    for (const std::string& needle : needles_)
        shortest_ = std::min(shortest_, needle.size());
    shift_.fill(static_cast<std::uint8_t>(shortest_));
    const auto both = [](char c, auto&& set) {
        set(static_cast<unsigned char>(c));
        if (c >= 'a' && c <= 'z')
            set(static_cast<unsigned char>(c - 'a' + 'A'));
    };
    for (const std::string& needle : needles_) {
        // The last byte is left out, which keeps each step at least 1 so that find moves on. For
        // "ab.com" and "x.org" the shortest is 5: "a" steps 4, "c" steps 1, and "o" or "g" ends a
        // window.
        for (std::size_t j = 0; j + 1 < shortest_; ++j)
            both(needle[j], [&](unsigned char byte) {
                shift_[byte] = std::min(shift_[byte], static_cast<std::uint8_t>(shortest_ - 1 - j));
            });
        both(needle[shortest_ - 1], [&](unsigned char byte) { ends_[byte] = true; });
    }
}

bool HostFinder::equalFolded(std::string_view text, std::string_view needle) {
    for (std::size_t i = 0; i < needle.size(); ++i)
        if (lowerAscii(text[i]) != needle[i])
            return false;
    return true;
}

} // namespace wendrix
