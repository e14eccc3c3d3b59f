#pragma once
// The link places found so far, in the page's order, within the memory the scan may take.

#include "wendrix/scope/LinkPlaces.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wendrix {

class PlaceList {
public:
    // fixedState: the bytes the scan takes besides the ranges.
    PlaceList(std::size_t memoryLimit, std::size_t fixedState);

    // An empty range is no place and is not kept. Throws LinkPlacesTooMany.
    void add(std::uint64_t start, std::uint64_t end);
    // A place decided after later ones were added (a <meta>'s content at the tag's end).
    void addEarlier(PlaceRange place);
    std::size_t size() const { return ranges_.size(); }
    void dropFrom(std::size_t size) { ranges_.resize(size); }
    std::vector<PlaceRange> take();

private:
    void makeRoom();

    std::vector<PlaceRange> ranges_;
    std::size_t memoryLimit_;
    std::size_t most_; // the ranges that fit beside the fixed state
};

} // namespace wendrix
