#pragma once
// A run seen occurrence by occurrence, for a preview that lists them and an apply that
// replaces only those picked. Occurrences are keyed by page and by their number in the
// page (from 0, in the order found), never by the order of questions, so that a plan made
// by one run is applied by another. A page guard tells whether a page is still the one
// that was previewed.

#include "wendrix/seam/FileOps.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix {

// A page as a preview read it: the file, its size and modification time, a hash of its
// bytes (ContentHash's hex), and the link it was reached through, if any.
struct PageGuard {
    FileIdentity identity;
    std::uint64_t size = 0;
    timespec modified{};
    std::string hash;
    std::string link; // the link's name below the start; empty: the page was no link

    // Whether the page met now may be the one guarded: on the same device, reached the same
    // way, of the same size; the hash is compared once it is read. Its inode and times are
    // not held to: an undo puts the same bytes back in a new file.
    bool mayBeSame(const FileStatus& status, std::string_view reachedThrough) const {
        return status.identity.device == identity.device && status.size == size &&
               reachedThrough == link;
    }
};

// One occurrence as found. Views stay valid during the call only.
struct FoundOccurrence {
    std::int64_t number = 0;   // in its page, from 0
    std::int64_t line = 0;     // from 1
    std::size_t column = 0;    // bytes from the line's start
    std::string_view lineText; // the line as read, in the page's bytes, without its LF
    std::string_view oldText;  // the occurrence, in the page's bytes
    std::string_view newText;  // its replacement, in the page's bytes
    // The line in UTF-8, as a prompt shows it: for a long line only its part around the
    // occurrence, with "…" at each end cut; shownColumn and shownSize place the occurrence
    // in it.
    std::string_view shownLine;
    std::size_t shownColumn = 0;
    std::size_t shownSize = 0;
    std::string_view shownNew; // the replacement in UTF-8
    // The line's text on each side of the occurrence in UTF-8, as a plan gives it: at most
    // occurrenceSideMost characters each, with "…" where the line goes on beyond them.
    std::string_view before;
    std::string_view after;
};

inline constexpr std::size_t occurrenceSideMost = 80;

// Hears every occurrence of the pages a run reads line by line. Called in page order, on
// the run's thread.
class OccurrenceListener {
public:
    virtual ~OccurrenceListener() = default;
    // path names the page as the run lists it; file is the file read, below the start;
    // encoding is the page's, as its label, or empty for UTF-8.
    virtual void pageBegins(const std::string& path, const std::string& file,
                            const std::string& encoding) = 0;
    virtual void occurrence(const FoundOccurrence& occurrence) = 0;
    // The page's guard, with the hash of all its bytes.
    virtual void pageEnds(const PageGuard& guard) = 0;

    // Where pages are worked side by side: a listener for one page, made on the run's
    // thread and told that page on a worker's, then handed back through adopt on the run's
    // thread in page order (also when the page failed half-way). Null, the default: the
    // page's occurrences wait and are told to this listener in page order.
    virtual std::unique_ptr<OccurrenceListener> forOnePage() { return nullptr; }
    virtual void adopt(std::unique_ptr<OccurrenceListener> /*page*/) {}
};

// A picked occurrence as a plan file holds it: where it is and its texts, in the page's
// bytes. Its new text is written in place of the run's own replacement, and the plan holds
// only where the page holds its old text there.
struct PlannedOccurrence {
    std::int64_t planLine = 0; // from 1, for a message
    std::int64_t line = 0;     // of the page, from 1
    std::size_t column = 0;
    std::string oldText;
    std::string newText;
};

// What to replace in one page: the numbers of the occurrences picked, ascending.
struct PageChoice {
    PageGuard guard;
    std::vector<std::int64_t> picked;
    // Where a plan file gave them: the picked occurrences by number, and the encoding their
    // texts are in, as its name. None: each is replaced as the run finds it (the window's).
    std::map<std::int64_t, PlannedOccurrence> planned;
    std::string encoding;

    bool isPicked(std::int64_t number) const {
        return std::binary_search(picked.begin(), picked.end(), number);
    }
    const PlannedOccurrence* plannedAt(std::int64_t number) const {
        const auto found = planned.find(number);
        return found == planned.end() ? nullptr : &found->second;
    }
};

// A run that replaces only what a preview picked: pages keyed by their file below the
// start (as OccurrenceListener::pageBegins names it). A page not listed is not touched.
struct RunPlan {
    std::map<std::string, PageChoice> pages;

    const PageChoice* find(const std::string& file) const {
        const auto found = pages.find(file);
        return found == pages.end() ? nullptr : &found->second;
    }
    // A plan file's: its texts are to be held against the pages before anything is written.
    bool holdsTexts() const {
        return std::any_of(pages.begin(), pages.end(),
                           [](const auto& page) { return !page.second.planned.empty(); });
    }
};

} // namespace wendrix
