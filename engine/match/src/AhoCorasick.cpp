/*
 * Builds, once, an automaton that can follow many needles in a single pass over a text. The
 * constructor sorts bytes into classes, lays the needles out as a trie from state 0, then fills
 * each missing step breadth first. That order is needed: a state's row in next_ is as wide as the
 * number of classes, so no class may be added after the first state.
 */
#include "wendrix/match/AhoCorasick.h"

#include "wendrix/match/AsciiCase.h"

#include <deque>

namespace wendrix {

namespace {

unsigned char folded(unsigned char byte, bool foldAscii) {
    return foldAscii ? static_cast<unsigned char>(upperAscii(static_cast<char>(byte))) : byte;
}

} // namespace

AhoCorasick::AhoCorasick(const std::vector<std::string>& needles, bool foldAscii) {
    // Bytes that some needle holds get a class each; a folded letter shares its capital's.
    for (const std::string& needle : needles)
        for (const char c : needle) {
            const unsigned char byte = folded(static_cast<unsigned char>(c), foldAscii);
            // 0 means no class yet. A byte left at 0 is in no needle, and its column leads from
            // every state back to the root.
            if (classOf_[byte] == 0)
                classOf_[byte] = static_cast<std::uint16_t>(classes_++);
        }
    if (foldAscii)
        for (int byte = 'a'; byte <= 'z'; ++byte)
            classOf_[byte] = classOf_[byte - 'a' + 'A'];

    const auto addState = [&](std::uint32_t depth) {
        next_.resize(next_.size() + classes_, -1);
        output_.push_back(-1);
        shorter_.push_back(-1);
        depth_.push_back(depth);
        needle_.push_back(0);
        return static_cast<std::int32_t>(depth_.size() - 1);
    };
    addState(0);
    // The trie of the needles.
    for (std::size_t n = 0; n < needles.size(); ++n) {
        std::int32_t state = 0;
        for (const char c : needles[n]) {
            const std::size_t cell = static_cast<std::size_t>(state) * classes_ +
                                     classOf_[static_cast<unsigned char>(c)];
            if (next_[cell] < 0) {
                // The cell is held as an index, not a reference, because addState grows next_ and
                // may move it.
                const std::int32_t added = addState(depth_[state] + 1);
                next_[cell] = added;
            }
            state = next_[cell];
        }
        if (output_[state] != state) { // the first of equal needles wins
            output_[state] = state;
            needle_[state] = static_cast<std::uint32_t>(n);
        }
        longest_ = std::max(longest_, needles[n].size());
    }
    // Breadth first: each state's missing steps are those of its longest proper suffix in
    // the trie, and its shorter needles are that suffix's.
    std::vector<std::int32_t> suffix(depth_.size(), 0);
    std::deque<std::int32_t> queue;
    for (std::size_t c = 0; c < classes_; ++c) {
        std::int32_t& step = next_[c];
        if (step < 0)
            step = 0;
        else
            queue.push_back(step);
    }
    while (!queue.empty()) {
        const std::int32_t state = queue.front();
        queue.pop_front();
        // The suffix is shallower than the state, so its row and output are already complete.
        const std::int32_t fallback = suffix[state];
        const std::int32_t shorter = output_[fallback];
        // With "abcd" and "bc", state 3 ("abc") ends no needle and its suffix is state 6 ("bc"),
        // so output_[3] becomes 6. A state that ends a needle keeps itself as output and links the
        // shorter one in shorter_.
        if (output_[state] == state)
            shorter_[state] = shorter;
        else
            output_[state] = shorter;
        for (std::size_t c = 0; c < classes_; ++c) {
            std::int32_t& step = next_[static_cast<std::size_t>(state) * classes_ + c];
            const std::int32_t inherited = next_[static_cast<std::size_t>(fallback) * classes_ + c];
            if (step < 0) {
                step = inherited;
            } else {
                suffix[step] = inherited;
                queue.push_back(step);
            }
        }
    }
}

} // namespace wendrix
