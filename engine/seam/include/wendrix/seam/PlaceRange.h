#pragma once

#include <cstdint>

namespace wendrix {

// Bytes of a page, from its first byte: a place where the page holds one address.
struct PlaceRange {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    friend bool operator==(const PlaceRange&, const PlaceRange&) = default;
};

} // namespace wendrix
