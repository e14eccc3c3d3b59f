#include "PlaceList.h"

#include <algorithm>

namespace wendrix {

PlaceList::PlaceList(std::size_t memoryLimit, std::size_t fixedState)
    : memoryLimit_(memoryLimit),
      most_(memoryLimit > fixedState ? (memoryLimit - fixedState) / sizeof(PlaceRange) : 0) {}

void PlaceList::add(std::uint64_t start, std::uint64_t end) {
    if (start >= end)
        return;
    makeRoom();
    ranges_.push_back({start, end});
}

void PlaceList::addEarlier(PlaceRange place) {
    if (place.start >= place.end)
        return;
    makeRoom();
    const auto after = std::upper_bound(
        ranges_.begin(), ranges_.end(), place,
        [](const PlaceRange& a, const PlaceRange& b) { return a.start < b.start; });
    ranges_.insert(after, place);
}

// Grows by doubling as a vector does, but never past what the limit leaves for the ranges,
// so that the memory taken stays below the limit even while it grows.
void PlaceList::makeRoom() {
    if (ranges_.size() < ranges_.capacity())
        return;
    if (ranges_.size() >= most_)
        throw LinkPlacesTooMany(memoryLimit_);
    ranges_.reserve(std::min(most_, std::max<std::size_t>(64, ranges_.capacity() * 2)));
}

std::vector<PlaceRange> PlaceList::take() {
    std::vector<PlaceRange> taken;
    taken.swap(ranges_);
    return taken;
}

} // namespace wendrix
