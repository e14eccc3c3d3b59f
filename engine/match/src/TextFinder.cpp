/*
 * Finds the next occurrence of a needle at or after an offset. The constructor builds a search
 * table only when needle and haystack are both long enough to repay it; findFrom then picks the
 * table, a first-byte scan for short needles, or memmem.
 */
#include "wendrix/match/TextFinder.h"

#include <cstring>

namespace wendrix {

namespace {

constexpr std::size_t shortNeedle = 4;
constexpr std::size_t tableWorthwhile = 4096;

} // namespace

TextFinder::TextFinder(std::string_view haystack, std::string_view needle)
    : haystack_(haystack), needle_(needle) {
    if (needle.size() >= shortNeedle && haystack.size() >= tableWorthwhile)
        table_.emplace(needle.begin(), needle.end());
}

std::size_t TextFinder::findFrom(std::size_t from) const {
    // The searches subtract from from the haystack's size, which would wrap around beyond it; from
    // equal to the size is allowed.
    if (from > haystack_.size())
        return std::string_view::npos;
    const char* found = table_                         ? tableSearch(from)
                        : needle_.size() < shortNeedle ? firstByteSearch(from)
                                                       : shortHaystackSearch(from);
    return found ? static_cast<std::size_t>(found - haystack_.data()) : std::string_view::npos;
}

const char* TextFinder::tableSearch(std::size_t from) const {
    const char* found = (*table_)(haystack_.begin() + from, haystack_.end()).first;
    return found == haystack_.end() ? nullptr : found;
}

const char* TextFinder::firstByteSearch(std::size_t from) const {
    // Also keeps lastStart from falling before the haystack's beginning.
    if (haystack_.size() - from < needle_.size())
        return nullptr;
    const char* next = haystack_.data() + from;
    const char* const lastStart = haystack_.data() + (haystack_.size() - needle_.size());
    while (next <= lastStart) {
        // With 10 bytes, a needle of 3 and next at 2, lastStart is 7 and 6 starts remain, so
        // memcmp stays inside the haystack.
        const std::size_t starts = static_cast<std::size_t>(lastStart - next) + 1;
        const auto* candidate =
            static_cast<const char*>(std::memchr(next, needle_.front(), starts));
        if (!candidate)
            return nullptr;
        if (std::memcmp(candidate, needle_.data(), needle_.size()) == 0)
            return candidate;
        // One byte on, as occurrences may overlap a failed candidate: "aab" in "aaab" fails at 0
        // and matches at 1.
        next = candidate + 1;
    }
    return nullptr;
}

const char* TextFinder::shortHaystackSearch(std::size_t from) const {
    return static_cast<const char*>(
        memmem(haystack_.data() + from, haystack_.size() - from, needle_.data(), needle_.size()));
}

} // namespace wendrix
