/*
 * Searches for several literal pairs in one pass over the text, with one automaton that the plan
 * builds once and its searches share. A search takes its text in start, then next asks the
 * automaton for a hit from a given offset, refusing those that fail the character or word checks,
 * and remembers which pair matched. The replacement and the shown texts are read from that pair,
 * so they need a successful next before them.
 */
#include "SearchPlans.h"
#include "wendrix/match/AhoCorasick.h"
#include "wendrix/match/LineCharacters.h"

namespace wendrix {

namespace {

// Keeps the order of the pairs, so that a hit's needle number is also the index of its pair.
std::vector<std::string> searchBytesOf(const std::vector<LiteralPair>& pairs) {
    std::vector<std::string> needles;
    needles.reserve(pairs.size());
    for (const LiteralPair& pair : pairs)
        needles.push_back(pair.searchBytes);
    return needles;
}

class PairsPlan : public SearchPlan {
public:
    PairsPlan(std::vector<LiteralPair> pairs, const LiteralOptions& options)
        : pairs(std::move(pairs)), options(options),
          automaton(searchBytesOf(this->pairs), !options.caseSensitive) {}

    std::unique_ptr<PageSearch> bind(const PageContext& context) const override;
    // As a literal text does: no pair can match an LF, and only whole words and legacy
    // multi-byte characters need a line's start.
    bool streams() const override {
        const bool multiByte = options.encoding && options.encoding->multiByte();
        if (multiByte || options.wholeWords)
            return false;
        for (const LiteralPair& pair : pairs)
            if (pair.searchBytes.find('\n') != std::string::npos)
                return false;
        return true;
    }
    std::size_t longest() const override { return automaton.longest(); }

    // Must stay declared before automaton: members are initialised in this order, and the
    // automaton reads this vector because the constructor's parameter has been moved from by then.
    const std::vector<LiteralPair> pairs;
    const LiteralOptions options;
    const AhoCorasick automaton;
};

// All pairs in one scan: the leftmost occurrence of any, the longest there.
class PairsSearch : public PageSearch {
public:
    explicit PairsSearch(const PairsPlan& plan)
        : plan_(plan), multiByte_(plan.options.encoding && plan.options.encoding->multiByte()),
          characters_(plan.options.encoding) {}

    void start(std::string_view text, bool /*endsWithLf*/) override {
        text_ = text;
        characters_.startLine(text);
    }

    bool next(std::size_t from, Occurrence& found) override {
        const auto accept = [this](std::size_t start, std::size_t size, std::size_t pair) {
            if (multiByte_ && !characters_.wholeCharacters(start, plan_.pairs[pair].searchBytes,
                                                           plan_.options.caseSensitive))
                return false;
            return !plan_.options.wholeWords || characters_.isolated(start, size);
        };
        AhoCorasick::Hit hit;
        if (!plan_.automaton.find(text_, from, accept, hit))
            return false;
        // Points into the plan's const vector, which never reallocates; a next that finds nothing
        // leaves the earlier pair here.
        last_ = &plan_.pairs[hit.needle];
        found = {hit.start, hit.size};
        return true;
    }

    std::string_view replacement() override { return last_->replaceBytes; }
    std::string shownMatch() override { return last_->typedSearch; }
    std::string shownReplacement() override { return last_->typedReplace; }

private:
    // Not owned: the plan must outlive the search.
    const PairsPlan& plan_;
    const bool multiByte_;
    LineCharacters characters_;
    // A view of the caller's text, which must stay alive and unchanged until the next start.
    std::string_view text_;
    const LiteralPair* last_ = nullptr;
};

std::unique_ptr<PageSearch> PairsPlan::bind(const PageContext&) const {
    return std::make_unique<PairsSearch>(*this);
}

} // namespace

std::shared_ptr<const SearchPlan> pairsPlan(std::vector<LiteralPair> pairs,
                                            const LiteralOptions& options) {
    return std::make_shared<PairsPlan>(std::move(pairs), options);
}

} // namespace wendrix
