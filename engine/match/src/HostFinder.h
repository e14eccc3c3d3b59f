#pragma once
// The hosts of address mode found in a line, in either case of ASCII letters. A map names few
// hosts (its old addresses mostly share one), so the scan skips as Horspool's does, up to the
// shortest host's length a step, with a table of every host's bytes; many hosts are found by
// Aho-Corasick, one table step a byte however many there are.

#include "wendrix/match/AhoCorasick.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix {

class HostFinder {
public:
    // No needle may be empty.
    explicit HostFinder(std::vector<std::string> needles);

    std::size_t longest() const { return longest_; }

    // As AhoCorasick::find: the leftmost occurrence at or after from that accept(start,
    // size, needle) takes, the longest at that place first.
    template <class Accept>
    bool find(std::string_view text, std::size_t from, Accept&& accept,
              AhoCorasick::Hit& hit) const {
        if (automaton_)
            return automaton_->find(text, from, accept, hit);
        const std::size_t m = shortest_;
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
        for (std::size_t at = from; at + m <= text.size();) {
            const unsigned char last = bytes[at + m - 1];
            if (ends_[last] && tryAt(text, at, accept, hit))
                return true;
            at += shift_[last];
        }
        return false;
    }

private:
    template <class Accept>
    bool tryAt(std::string_view text, std::size_t at, Accept& accept, AhoCorasick::Hit& hit) const {
        for (const std::size_t n : byLength_) {
            const std::string& needle = needles_[n];
            if (needle.size() <= text.size() - at &&
                equalFolded(text.substr(at, needle.size()), needle) &&
                accept(at, needle.size(), n)) {
                hit = {at, needle.size(), n};
                return true;
            }
        }
        return false;
    }
    static bool equalFolded(std::string_view text, std::string_view needle);

    std::vector<std::string> needles_;  // in lower case
    std::vector<std::size_t> byLength_; // longest first
    std::size_t shortest_ = 0;
    std::size_t longest_ = 0;
    std::array<std::uint8_t, 256> shift_{};
    std::array<bool, 256> ends_{}; // the byte ends some needle's first shortest_ bytes
    std::optional<AhoCorasick> automaton_;
};

} // namespace wendrix
