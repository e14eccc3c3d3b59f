#pragma once
// The ways a run's texts are found (a literal text, whole words, many pairs at once, patterns),
// behind one interface, so that the pass, the question, the journal and the diff ask a
// matcher only and never how it finds.

#include "wendrix/match/MatchBudget.h"
#include "wendrix/seam/PlaceRange.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix {

// Bytes of the text searched that an occurrence spans.
struct Occurrence {
    std::size_t start = 0;
    std::size_t size = 0;
};

// The places of a page that occurrences are kept to, sorted and apart, and where in the page
// the text at work starts.
struct KeptPlaces {
    std::span<const PlaceRange> places;
    const std::uint64_t* textOffset = nullptr;
};

// A search at work on one page, one text at a time (a line, or a buffer of a stream).
class PageSearch {
public:
    virtual ~PageSearch() = default;
    // The page's occurrences will be kept to places, which a search may also look for
    // occurrences of its own at (an address's root-relative links); kept outlives it.
    virtual void keepTo(const KeptPlaces& kept) { static_cast<void>(kept); }
    // A new text; offsets start again from 0. text must outlive the searches in it.
    // endsWithLf: an LF follows text, so that a CR at its end is the CR of a CR LF line end,
    // not a character of the line; false only for a page's last line without an LF.
    virtual void start(std::string_view text, bool endsWithLf) = 0;
    // The first occurrence at or after from; from is 0 or the end of the last occurrence.
    virtual bool next(std::size_t from, Occurrence& found) = 0;
    // What replaces the last occurrence found, in the page's bytes. Throws RunFailure when
    // the page's encoding cannot hold it.
    virtual std::string_view replacement() = 0;
    // For a question, in UTF-8: the text of the last occurrence and what replaces it.
    virtual std::string shownMatch() = 0;
    virtual std::string shownReplacement() = 0;
};

// What a page search is given besides its plan.
struct PageContext {
    std::vector<char>& scratch; // the caller's, so that its memory is reused page after page
    std::string path;           // of the page, for messages
    MatchBudget& budget;        // the page's, shared by all its searches
};

// A run's search in one page encoding, made once; it makes a search for each page.
class SearchPlan {
public:
    virtual ~SearchPlan() = default;
    virtual std::unique_ptr<PageSearch> bind(const PageContext& context) const = 0;
    // Whether a page may be searched buffer by buffer without regard to its lines, and then
    // how many bytes an occurrence spans at most.
    virtual bool streams() const { return false; }
    virtual std::size_t longest() const = 0;
};

} // namespace wendrix
