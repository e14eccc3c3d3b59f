#include "LineCharacters.h"
#include "SearchPlans.h"
#include "wendrix/match/AsciiCase.h"
#include "wendrix/match/MultiByteMatcher.h"
#include "wendrix/match/TextFinder.h"

namespace wendrix {

namespace {

class LiteralPlan : public SearchPlan {
public:
    LiteralPlan(LiteralPair pair, const LiteralOptions& options)
        : pair(std::move(pair)), options(options),
          needle(options.caseSensitive ? this->pair.searchBytes
                                       : upperAscii(this->pair.searchBytes)) {}

    std::unique_ptr<PageSearch> bind(const PageContext& context) const override;
    bool streams() const override {
        const bool multiByte = options.encoding && options.encoding->multiByte();
        return !multiByte && !options.wholeWords && needle.find('\n') == std::string::npos;
    }
    std::size_t longest() const override { return needle.size(); }

    const LiteralPair pair;
    const LiteralOptions options;
    const std::string needle; // the search bytes, ASCII letters upper-cased when case is ignored
};

// The one text by the fastest means for its size (TextFinder), over a folded copy of each
// text when case is ignored; the fold keeps every byte in its place.
class LiteralSearch : public PageSearch {
public:
    LiteralSearch(const LiteralPlan& plan, std::vector<char>& scratch)
        : plan_(plan), scratch_(scratch) {
        const std::optional<PageEncoding>& encoding = plan.options.encoding;
        if (encoding && encoding->multiByte())
            multiByte_.emplace(*encoding);
        if (plan.options.wholeWords)
            words_.emplace(encoding);
    }

    void start(std::string_view text) override {
        std::string_view haystack = text;
        if (!plan_.options.caseSensitive) {
            if (scratch_.size() < text.size())
                scratch_.resize(text.size());
            upperAsciiCopy(text.data(), text.size(), scratch_.data());
            haystack = std::string_view(scratch_.data(), text.size());
        }
        finder_.emplace(haystack, plan_.needle);
        if (multiByte_)
            multiByte_->startLine(text);
        if (words_)
            words_->startLine(text);
    }

    bool next(std::size_t from, Occurrence& found) override {
        const std::size_t size = plan_.needle.size();
        for (;;) {
            const std::size_t at = finder_->findFrom(from);
            if (at == std::string_view::npos)
                return false;
            from = at + 1; // inside a character, across two, or inside a word
            if (multiByte_ &&
                !multiByte_->confirms(at, plan_.pair.searchBytes, plan_.options.caseSensitive))
                continue;
            if (words_ && !words_->isolated(at, size))
                continue;
            found = {at, size};
            return true;
        }
    }

    std::string_view replacement() override { return plan_.pair.replaceBytes; }
    // The texts as typed, whatever the page's encoding and the case of its occurrence.
    std::string shownMatch() override { return plan_.pair.typedSearch; }
    std::string shownReplacement() override { return plan_.pair.typedReplace; }

private:
    const LiteralPlan& plan_;
    std::vector<char>& scratch_;
    std::optional<MultiByteMatcher> multiByte_;
    std::optional<LineCharacters> words_;
    std::optional<TextFinder> finder_;
};

std::unique_ptr<PageSearch> LiteralPlan::bind(const PageContext& context) const {
    return std::make_unique<LiteralSearch>(*this, context.scratch);
}

} // namespace

std::shared_ptr<const SearchPlan> literalPlan(LiteralPair pair, const LiteralOptions& options) {
    return std::make_shared<LiteralPlan>(std::move(pair), options);
}

} // namespace wendrix
