#pragma once
// What a front end hears of a run while it goes on: the window moves its lists, the
// terminal prints progress. The engine also asks it, between pages, whether to stop.

#include "wendrix/seam/Occurrences.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix {

struct PageOutcome {
    std::int64_t replacements = 0; // made in the page, saved or not
    bool saved = false;            // the page was replaced by its rewritten copy
    bool failed = false;           // a message told why the page was left as it was
};

// Every line of every page as read and as rewritten, for a diff. Pages without a
// replacement are handed over too; a receiver that only wants changes skips them. A line
// as rewritten comes in pieces, so that a long line is never held twice.
class PageLines {
public:
    virtual ~PageLines() = default;
    // path names the page as the run lists it, as its pageDone does; file is the file the
    // run rewrites, below the run's start: for a page that is a link, the file it leads to.
    virtual void pageBegins(const std::string& path, const std::string& file) = 0;
    // A line as read, without its LF; it stays valid until the line ends.
    virtual void lineBegins(std::string_view before) = 0;
    // The line as rewritten, in order: text kept from it, and each replacement (replaced).
    // Each piece stays valid until the line ends.
    virtual void piece(std::string_view text, bool replaced) = 0;
    // endsWithLf is false only for a last line without one.
    virtual void lineEnds(bool endsWithLf) = 0;
    virtual void pageEnds() = 0;
};

class RunObserver {
public:
    virtual ~RunObserver() = default;
    // A sub-directory run lists the sub-directories of directory, then adds those at the
    // given indexes (in order) to the run; one it met before through a link is left out.
    virtual void collectingDirectory(const std::string& /*directory*/,
                                     const std::vector<std::string>& /*subdirectories*/) {}
    virtual void subdirectoryAdded(std::size_t /*index*/) {}
    // A pass over directory begins, over these pages (names, in order).
    virtual void passBegins(const std::string& /*directory*/,
                            const std::vector<std::string>& /*pages*/) {}
    virtual void pageBegins(std::size_t /*index*/) {}
    virtual void pageDone(std::size_t /*index*/, const PageOutcome& /*outcome*/) {}
    // Before the pass's final report, if any.
    virtual void passEnded(const std::string& /*directory*/, std::int64_t /*total*/) {}
    // Asked between pages; true ends the run there, with the pages done kept.
    virtual bool stopRequested() { return false; }
    // Where the lines of each page go; null when no one wants them (the fast path).
    virtual PageLines* pageLines() { return nullptr; }
    // Where each occurrence goes, for a preview; null when no one wants them.
    virtual OccurrenceListener* occurrences() { return nullptr; }
};

} // namespace wendrix
