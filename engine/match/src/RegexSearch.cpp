#include "SearchPlans.h"
#include "wendrix/encoding/EncodingMessages.h"
#include "wendrix/encoding/TextConversion.h"
#include "wendrix/encoding/Utf8Validator.h"
#include "wendrix/match/Matcher.h"
#include "wendrix/match/PageCharacters.h"
#include "wendrix/seam/Messages.h"
#include "wendrix/seam/RunError.h"

#include <algorithm>

namespace wendrix {

namespace {

class RegexPlan : public SearchPlan {
public:
    RegexPlan(std::shared_ptr<const RegexSet> patterns, const std::optional<PageEncoding>& encoding)
        : patterns(std::move(patterns)), encoding(encoding) {}

    std::unique_ptr<PageSearch> bind(const PageContext& context) const override;
    std::size_t longest() const override { return 0; } // a pattern does not stream

    const std::shared_ptr<const RegexSet> patterns;
    const std::optional<PageEncoding> encoding;
};

// Patterns match characters: a UTF-8 line is their subject as it is; a line of a legacy page
// is too when it is ASCII, which reads the same in every encoding rewritten, and any other is
// decoded into UTF-8 once, with the page offset of each of its bytes, so that only the bytes
// replaced are ever converted back. The line's end (LF, and a CR before it) is never part of
// the subject; a CR that no LF follows is a character of the line, as perl reads it.
class RegexSearch : public PageSearch {
public:
    RegexSearch(const RegexPlan& plan, const PageContext& context)
        : plan_(plan), matching_(*plan.patterns, context.budget), characters_(plan.encoding),
          path_(context.path) {}

    void start(std::string_view text, bool endsWithLf) override {
        ++line_;
        if (endsWithLf && text.ends_with('\r'))
            text.remove_suffix(1);
        lastEmpty_ = std::string_view::npos;
        mapped_ = !characters_.utf8() && !isAscii(text);
        if (!mapped_) {
            subject_ = text;
            return;
        }
        decoded_.clear();
        pageOffsets_.clear();
        for (std::size_t at = 0; at < text.size();) {
            const PageCharacter character = characters_.at(text, at);
            appendUtf8(character.codePoint, decoded_);
            pageOffsets_.resize(decoded_.size(), at);
            at += character.length;
        }
        pageOffsets_.push_back(text.size());
        subject_ = decoded_;
    }

    bool next(std::size_t from, Occurrence& found) override {
        const std::size_t at = subjectOffset(from);
        if (at > subject_.size())
            return false;
        try {
            if (!matching_.find(subject_, at, at == lastEmpty_, found_))
                return false;
        } catch (const MatchLimitReached&) {
            throw MatchLimitFailure({ownMessage, path_ + ": " + messages::matchLimitReached(line_)},
                                    line_, messages::filterMatchLimitReached(line_));
        } catch (const MatchBudgetSpent&) {
            throw MatchLimitFailure({ownMessage, path_ + ": " + messages::matchBudgetSpent(line_)},
                                    line_, messages::filterMatchBudgetSpent(line_));
        }
        lastEmpty_ = found_.start == found_.end ? found_.start : std::string_view::npos;
        expanded_ = false;
        found = {pageOffset(found_.start), pageOffset(found_.end) - pageOffset(found_.start)};
        return true;
    }

    std::string_view replacement() override {
        expand();
        if (characters_.utf8() || isAscii(expansion_))
            return expansion_;
        TextInPage converted = textInEncoding(expansion_, *plan_.encoding);
        if (converted.missing)
            throw RunFailure(
                {ownMessage, missingCharacterMessage(path_, *plan_.encoding, *converted.missing)});
        bytes_ = std::move(converted.bytes);
        return bytes_;
    }

    std::string shownMatch() override {
        return std::string(subject_.substr(found_.start, found_.end - found_.start));
    }
    std::string shownReplacement() override {
        expand();
        return expansion_;
    }

private:
    std::size_t subjectOffset(std::size_t pageOffset) const {
        if (!mapped_)
            return pageOffset;
        return static_cast<std::size_t>(
            std::lower_bound(pageOffsets_.begin(), pageOffsets_.end(), pageOffset) -
            pageOffsets_.begin());
    }
    std::size_t pageOffset(std::size_t subjectOffset) const {
        return mapped_ ? pageOffsets_[subjectOffset] : subjectOffset;
    }
    void expand() {
        if (expanded_)
            return;
        expansion_.clear();
        matching_.expand(subject_, found_, expansion_);
        expanded_ = true;
    }

    const RegexPlan& plan_;
    RegexMatching matching_;
    PageCharacters characters_;
    const std::string path_;
    std::int64_t line_ = 0;
    std::string_view subject_;
    bool mapped_ = false;
    std::string decoded_;
    std::vector<std::size_t> pageOffsets_;           // for each byte of decoded_, and its end
    std::size_t lastEmpty_ = std::string_view::npos; // where an empty match was last found
    RegexMatching::Found found_;
    bool expanded_ = false;
    std::string expansion_; // in UTF-8
    std::string bytes_;     // in the page's encoding
};

std::unique_ptr<PageSearch> RegexPlan::bind(const PageContext& context) const {
    return std::make_unique<RegexSearch>(*this, context);
}

} // namespace

std::shared_ptr<const SearchPlan> regexPlan(std::shared_ptr<const RegexSet> patterns,
                                            const std::optional<PageEncoding>& encoding) {
    return std::make_shared<RegexPlan>(std::move(patterns), encoding);
}

} // namespace wendrix
