#pragma once
// Many needles found in one scan of a text (Aho-Corasick, as a table of transitions on
// classes of bytes): the leftmost occurrence of any needle, the longest one at that place.
// A redirect map of thousands of old addresses costs one table step a byte, however many
// addresses it holds.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix {

class AhoCorasick {
public:
    struct Hit {
        std::size_t start = 0;
        std::size_t size = 0;
        std::size_t needle = 0; // index in the needles given; the first of equal ones
    };

    // No needle may be empty. With foldAscii, ASCII letters match in either case.
    AhoCorasick(const std::vector<std::string>& needles, bool foldAscii);

    std::size_t longest() const { return longest_; }

    // The leftmost occurrence at or after from, the longest there, that accept(start, size,
    // needle) takes; accept refuses those that are not whole characters or words, and a
    // shorter needle ending at the same byte is tried next.
    template <class Accept>
    bool find(std::string_view text, std::size_t from, Accept&& accept, Hit& hit) const;

private:
    std::size_t classes_ = 1; // class 0: every byte no needle holds
    std::uint16_t classOf_[256] = {};
    std::vector<std::int32_t> next_;    // state * classes_ + class: the next state
    std::vector<std::int32_t> output_;  // the longest needle's state ending here, or -1
    std::vector<std::int32_t> shorter_; // for a needle's state: the next shorter one, or -1
    std::vector<std::uint32_t> depth_;  // bytes from the root
    std::vector<std::uint32_t> needle_; // for a needle's state: its index
    std::size_t longest_ = 0;
};

template <class Accept>
bool AhoCorasick::find(std::string_view text, std::size_t from, Accept&& accept, Hit& hit) const {
    bool found = false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::int32_t state = 0;
    for (std::size_t i = from; i < text.size(); ++i) {
        state = next_[static_cast<std::size_t>(state) * classes_ + classOf_[bytes[i]]];
        for (std::int32_t out = output_[state]; out >= 0; out = shorter_[out]) {
            const std::size_t size = depth_[out];
            const std::size_t start = i + 1 - size;
            // A shorter needle ending here starts later: no better than what was found.
            if (found && (start > hit.start || (start == hit.start && size <= hit.size)))
                break;
            if (accept(start, size, static_cast<std::size_t>(needle_[out]))) {
                hit = {start, size, needle_[out]};
                found = true;
                break;
            }
        }
        // Nothing that ends further on can start at or before the hit and still fit.
        if (found && i + 1 >= hit.start + longest_)
            break;
    }
    return found;
}

} // namespace wendrix
