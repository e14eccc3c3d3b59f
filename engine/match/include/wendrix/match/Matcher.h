#pragma once
// How a run's texts are found in a page, in one place: the texts in the page's own bytes, the
// ASCII case fold of literal texts, the whole-character check of legacy multi-byte encodings,
// the whole-word rule, patterns, and whether a page may be worked as one stream instead of
// line by line. A Matcher is made once per run for each page encoding met, and bound to each
// page as a PageMatcher.

#include "wendrix/encoding/PageEncoding.h"
#include "wendrix/encoding/TextConversion.h"
#include "wendrix/match/PageSearch.h"
#include "wendrix/match/RunSearch.h"
#include "wendrix/seam/PlaceRange.h"
#include "wendrix/seam/RunError.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix {

// A literal text has a character the page's encoding cannot hold.
struct TextNotInEncoding {
    MissingCharacter character;
};

// PCRE2's limit ended the search of a pattern on the line, or the page's budget of its steps
// did: a failure with the page's message, and the words of it for an input that is no page.
class MatchLimitFailure : public LineFailure {
public:
    MatchLimitFailure(RunError error, std::int64_t line, std::string inInput)
        : LineFailure(std::move(error), line), inInput_(std::move(inInput)) {}
    const std::string& inInput() const { return inInput_; }

private:
    std::string inInput_;
};

class Matcher {
public:
    // Without an encoding the texts are matched as typed: the page is UTF-8, or its encoding
    // holds them as the same bytes. Throws TextNotInEncoding, and std::system_error when
    // glibc lacks the encoding's converter.
    Matcher(const RunSearch& search, const std::optional<PageEncoding>& encoding);

    const std::optional<PageEncoding>& encoding() const { return encoding_; }
    bool multiByte() const { return encoding_ && encoding_->multiByte(); }

    // Whether a page may be replaced buffer by buffer without regard to its lines: literal
    // texts without LF find the same occurrences in the stream as in each line alone, and
    // only a multi-byte page or whole words need each line's start; patterns never stream.
    bool streams() const { return plan_->streams(); }
    // Bytes an occurrence spans at most, where the matcher streams.
    std::size_t longest() const { return plan_->longest(); }

    // Bytes of the page as a question shows them, in UTF-8.
    std::string displayed(std::string_view pageBytes) const;

private:
    friend class PageMatcher;

    std::optional<PageEncoding> encoding_;
    std::shared_ptr<const SearchPlan> plan_;
};

// A Matcher at work on one page: it finds the occurrences in one text at a time (a line, or
// a buffer of a stream). What it keeps between texts is the page's own.
class PageMatcher {
public:
    // scratch holds the case-folded copy of each text, so that the caller decides how long
    // its memory stays; path names the page in messages; matchBudget is the steps PCRE2 may
    // take on the page besides those of ordinary searches. Throws std::system_error when
    // glibc lacks a legacy page's converter.
    PageMatcher(const Matcher& matcher, std::vector<char>& scratch, std::string path = {},
                std::uint64_t matchBudget = pageMatchBudget);

    const Matcher& matcher() const { return matcher_; }

    // From now on an occurrence counts only inside one of places (sorted and apart, by
    // offsets in the page), which must outlive the searches; the page's texts must then come
    // in page order, each after its offset is told.
    void keepTo(std::span<const PlaceRange> places);
    std::optional<std::span<const PlaceRange>> keptPlaces() const {
        return kept_ ? std::optional(kept_->places) : std::nullopt;
    }
    // Where in the page the next text to be counted and searched starts.
    void textAt(std::uint64_t offset) { offset_ = offset; }
    // A new text to search; the offsets asked about start again from 0. text must outlive
    // the searches in it. endsWithLf as PageSearch::start takes it.
    void start(std::string_view text, bool endsWithLf = true) { search_->start(text, endsWithLf); }
    // The first occurrence at or after from, which is 0 or the end of the last one found.
    // Throws MatchLimitFailure.
    bool next(std::size_t from, Occurrence& found) { return nextIn(*search_, place_, from, found); }
    // The bytes that replace the last occurrence found. Throws RunFailure, with the message,
    // when the page's encoding cannot hold them.
    std::string_view replacement() { return search_->replacement(); }
    // The last occurrence and its replacement as a question shows them: the texts as typed
    // for a literal search, the text matched and its expansion for a pattern.
    std::string shownMatch() { return search_->shownMatch(); }
    std::string shownReplacement() { return search_->shownReplacement(); }

    // How many occurrences next() will find in text, counted by a search of its own, so that
    // the search at work is not disturbed. Asked from the page's first text on, before start
    // with the same text, so that both searches number the page's lines alike; the two take
    // turns with the scratch, so that a long line is not folded twice over.
    std::size_t count(std::string_view text, bool endsWithLf = true);

private:
    bool nextIn(PageSearch& search, std::size_t& place, std::size_t from, Occurrence& found);

    const Matcher& matcher_;
    std::vector<char>& scratch_;
    std::string path_;
    MatchBudget budget_; // before the searches, which take from it
    std::unique_ptr<PageSearch> search_;
    std::unique_ptr<PageSearch> counter_; // bound when first asked
    std::optional<KeptPlaces> kept_;
    std::uint64_t offset_ = 0; // of the text at work
    std::size_t place_ = 0;    // the first place that may hold the next occurrence
    std::size_t countedPlace_ = 0;
};

} // namespace wendrix
