#pragma once
// The occurrence loop of one line: finds each occurrence from left to right, asks first
// when confirmEach is on (showing the line, the text found and what replaces it), and hands
// the line on in pieces, so that a caller can write them out without building the new line.

#include "wendrix/match/Matcher.h"
#include "wendrix/seam/Occurrences.h"
#include "wendrix/seam/Questions.h"
#include "wendrix/seam/RunRequest.h"
#include "wendrix/seam/WindowServices.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace wendrix {

// Lines longer than this show only their part around the occurrence in a prompt.
inline constexpr std::size_t promptLineLimit = 300;
// Where a line shown in part is cut.
inline constexpr std::string_view lineCut = "\xE2\x80\xA6"; // "…"

// What a preview hears of each occurrence, and which an apply replaces; either may be null.
struct OccurrenceHooks {
    OccurrenceListener* listener = nullptr;
    const PageChoice* choice = nullptr; // null: every occurrence, as the options say
};

// What the user's answers made of the page: still at work, or to be left as it was, with the
// run going on (Skipped) or ending (Stopped).
enum class PageLeft { No, Skipped, Stopped };

class LineReplacer {
public:
    // replaced is true for a piece that is replacement text, false for the line's own bytes.
    using Emit = std::function<void(std::string_view piece, bool replaced)>;

    // page names the page below the run's start in each question; without one (a line
    // alone) the question says nothing of where the line is.
    // work, where given, keeps the last question and its answer.
    LineReplacer(const RunRequest& state, PromptStyle style, Questions& questions,
                 MousePointers& pointer, PageMatcher& matcher, OccurrenceHooks hooks = {},
                 std::string page = {});
    // The request is kept by reference: one made on the spot (from the window's state) would
    // be gone before the first line.
    LineReplacer(RunRequest&&, PromptStyle, Questions&, MousePointers&, PageMatcher&,
                 OccurrenceHooks = {}, std::string = {}) = delete;

    // Once the page is left, the rest of the line is handed on as it is, unasked: the
    // caller drops what it made of the page. endsWithLf: an LF follows the line, so that a CR
    // at its end belongs to a CR LF line end; false for a page's last line without one.
    void replace(std::string_view line, bool endsWithLf, const Emit& emit);
    // The page's occurrences, counted before its first line, for its questions to tell how
    // many the page holds.
    void countedAhead(std::int64_t occurrences) { pageOccurrences_ = occurrences; }
    // Made so far, over every line: the caller's to add to its count, so that pages worked
    // side by side count apart.
    std::int64_t replacements() const { return replacements_; }
    PageLeft left() const { return left_; }
    // The last question asked and its answer (a button code), if one was asked.
    const std::string& lastQuestion() const { return lastQuestion_; }
    std::optional<int> lastAnswer() const { return lastAnswer_; }
    // The page has had all the replacements the run allows it: the rest is copied as it is.
    bool limitReached() const {
        return state_.match.maxReplacements > 0 && replacements_ >= state_.match.maxReplacements;
    }

private:
    struct Place {
        std::int64_t k = 0; // the occurrence's number on its line, from 1
        std::int64_t n = 0; // occurrences on the line
    };
    bool asking() const { return state_.how.confirmEach && !yesToPage_; }
    bool accepted(std::string_view line, const Occurrence& found, const Place& place);
    bool picked(std::string_view line, const Occurrence& found);
    std::string_view replacement() const;
    void tell(std::string_view line, const Occurrence& found, std::int64_t number);
    void showLine(std::string_view line, const Occurrence& found, FoundOccurrence& occurrence);
    ReplaceQuestion questionFor(std::string_view line, const Occurrence& found, const Place& place);

    const RunRequest& state_;
    const PromptStyle style_;
    Questions& questions_;
    MousePointers& pointer_;
    PageMatcher& matcher_;
    OccurrenceHooks hooks_;
    std::string page_;
    bool yesToPage_ = false;
    PageLeft left_ = PageLeft::No;
    std::int64_t replacements_ = 0;
    std::int64_t lineNumber_ = 0;
    bool crLfLine_ = false;            // the line at work ends in CR LF: its CR is no text of it
    std::int64_t found_ = 0;           // occurrences met in the page, picked or not
    std::int64_t pageOccurrences_ = 0; // 0: not counted ahead
    std::string lastQuestion_;
    std::optional<int> lastAnswer_;
    std::string shownLine_;
    std::string shownNew_;
    std::string before_;
    std::string after_;
};

// The part of a long line around an occurrence at found of length size, cut with "…"
// at each end that is cut; a line within promptLineLimit is returned whole.
std::string_view lineAround(std::string_view line, std::size_t found, std::size_t size,
                            bool& cutBefore, bool& cutAfter);

} // namespace wendrix
