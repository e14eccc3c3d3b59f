#include "SearchPlans.h"
#include "wendrix/match/AsciiCase.h"
#include "wendrix/match/LineCharacters.h"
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
        : plan_(plan), scratch_(scratch),
          multiByte_(plan.options.encoding && plan.options.encoding->multiByte()),
          wholeWords_(plan.options.wholeWords) {
        if (multiByte_ || wholeWords_) // else a line's characters are never asked about
            characters_.emplace(plan.options.encoding);
    }

    void start(std::string_view text, bool /*endsWithLf*/) override {
        std::string_view haystack = text;
        if (!plan_.options.caseSensitive) {
            if (scratch_.size() < text.size())
                scratch_.resize(text.size());
            upperAsciiCopy(text.data(), text.size(), scratch_.data());
            haystack = std::string_view(scratch_.data(), text.size());
        }
        finder_.emplace(haystack, plan_.needle);
        if (characters_)
            characters_->startLine(text);
    }

    bool next(std::size_t from, Occurrence& found) override {
        const std::size_t size = plan_.needle.size();
        for (;;) {
            const std::size_t at = finder_->findFrom(from);
            if (at == std::string_view::npos)
                return false;
            from = at + 1; // inside a character, across two, or inside a word
            if (multiByte_ && !characters_->wholeCharacters(at, plan_.pair.searchBytes,
                                                            plan_.options.caseSensitive))
                continue;
            if (wholeWords_ && !characters_->isolated(at, size))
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
    const bool multiByte_;
    const bool wholeWords_;
    std::optional<LineCharacters> characters_;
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
