#pragma once
// Everything a run tells its front end, as typed records through one sink: the terminal's
// lines, --json, the window's boxes and the preview are printers of the same records. Names
// and lines are raw bytes; a printer quotes them as its output needs. The engine also asks
// the sink, between pages, whether to stop.

#include "wendrix/seam/Occurrences.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix {

// Absolute directory paths of a sub-directory run; entry 0 is the start directory.
using DirectoryList = std::vector<std::string>;

// A page of a pass is done: told in the order the pages are settled, which for pages saved
// in a batch is after later pages that failed.
struct PageDone {
    std::size_t index = 0;         // in the pass's list of pages
    std::string path;              // as the run lists it: the pass's directory and the page's name
    std::int64_t replacements = 0; // made in the page, saved or not
    bool saved = false;            // the page was replaced by its rewritten copy
    bool changed = false; // counted among the pages changed: saved, or on a dry run would be
    bool failed = false;  // a record told why the page was left as it was
};

// Why a page or directory was left alone.
enum class LeftAloneReason {
    Failed,     // an error of the file system, of memory, of the page's encoding ...
    NotAPage,   // named like a page but no regular file, or a link to none
    Replaced,   // a directory no longer the one the walk listed
    RunRefused, // nothing of the run was touched: its texts, its journal, TEMP
};

// A page or directory left alone, or a run refused, with the message that says why.
struct LeftAlone {
    std::string path; // what was left alone, where one is named; empty for the run
    LeftAloneReason reason = LeftAloneReason::Failed;
    int errorNumber = 0;     // of the program's table; 0: the description is all
    std::string description; // the message without its number
    // The page of the pass it belongs to, where it is one of the pass's pages.
    std::optional<std::size_t> page;
    // "number description", as a message box shows it.
    std::string message() const;
};

// A message of the run that is no failure: the journal's notes, the directory cap, pages
// of a plan changed since their preview, a depth answer that is no number.
struct RunNote {
    std::string text;
};

// The redirect rules a run wrote from its map once its pages were done (with a dry run, would
// write): the file as given, as a diff names it (below the run's start, or from the root),
// its bytes before (none for a new file) and after, and whether undo takes it back with the
// run (inside its start, with a journal).
struct RulesWritten {
    std::string file;
    std::string diffName;
    std::string before;
    std::string after;
    bool withRun = false;
};

// A pass over a directory ended, with the replacements it made.
struct DirectoryDone {
    std::string directory;
    std::int64_t total = 0;
    bool reportWanted = false; // the run asked for a report at the end of each directory
    bool oneOfMany = false;    // the pass is one of a run over sub-directories
    bool stopped = false;      // the run was stopped in this pass, or before it
};

// The directories a run from a directory will work, before the first: its start alone, or
// those a sub-directory run listed down to the depth it took, entry 0 its start and the last
// one worked lastIndex.
struct DirectoriesListed {
    const DirectoryList& directories;
    std::int64_t lastIndex = 0;
    std::int64_t depth = 0;
    bool walked = false; // listed by a sub-directory run; otherwise its start alone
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

class RunSink {
public:
    virtual ~RunSink() = default;
    // A sub-directory run lists the sub-directories of directory, then adds those at the
    // given indexes (in order) to the run; one it met before through a link is left out.
    virtual void collectingDirectory(const std::string& /*directory*/,
                                     const std::vector<std::string>& /*subdirectories*/) {}
    virtual void subdirectoryAdded(std::size_t /*index*/) {}
    virtual void directoriesListed(const DirectoriesListed& /*listed*/) {}
    // A pass over directory begins, over these pages (names, in order).
    virtual void passBegins(const std::string& /*directory*/,
                            const std::vector<std::string>& /*pages*/) {}
    virtual void pageBegins(std::size_t /*index*/) {}
    virtual void pageDone(const PageDone& /*page*/) {}
    virtual void leftAlone(const LeftAlone& /*left*/) {}
    virtual void note(const RunNote& /*note*/) {}
    virtual void passEnded(const DirectoryDone& /*done*/) {}
    virtual void rulesWritten(const RulesWritten& /*rules*/) {}
    // Asked between pages; true ends the run there, with the pages done kept.
    virtual bool stopRequested() { return false; }
    // Where the lines of each page go; null when no one wants them (the fast path).
    virtual PageLines* pageLines() { return nullptr; }
    // Where each occurrence goes, for a preview; null when no one wants them.
    virtual OccurrenceListener* occurrences() { return nullptr; }
};

} // namespace wendrix
