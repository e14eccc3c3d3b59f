#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace wendrix {

// Finds a needle in one haystack from left to right, by the fastest means for its size:
// a needle of a few bytes by memchr on its first byte (vectorised, and the candidates are
// few); a longer one in a long haystack by Boyer-Moore-Horspool, which skips up to the
// needle's length at a time; in a short haystack by memmem, which needs no table.
class TextFinder {
public:
    // Both texts must outlive the finder; the needle is not empty.
    TextFinder(std::string_view haystack, std::string_view needle);

    // Index of the first occurrence at or after from, or npos.
    std::size_t findFrom(std::size_t from) const;

private:
    const char* tableSearch(std::size_t from) const;
    const char* firstByteSearch(std::size_t from) const;
    const char* shortHaystackSearch(std::size_t from) const;

    std::string_view haystack_;
    std::string_view needle_;
    std::optional<std::boyer_moore_horspool_searcher<std::string_view::const_iterator>> table_;
};

} // namespace wendrix
