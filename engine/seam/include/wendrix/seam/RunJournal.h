#pragma once
// The journal of a run, so that the run can be undone: for each replaced page its
// original bytes and metadata, and what the run wrote in its place.

#include "wendrix/seam/FileOps.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wendrix {

// What the run is about to put in a page's place.
struct WrittenPage {
    std::uint64_t size = 0;
    timespec modified{};
    FileIdentity identity;
    std::string hash; // of the bytes written, as ContentHash gives it
};

// How a run's texts were matched, so that the journal's listing can say what a run did.
struct MatchMode {
    bool regex = false;
    bool wholeWords = false;
    bool caseSensitive = false;
    std::string pairsOrigin; // where the run's pairs came from; empty: one search text
    std::int64_t pairs = 0;
    friend bool operator==(const MatchMode&, const MatchMode&) = default;
};

struct RunDescription {
    std::string startDirectory;
    std::string searchText; // empty for a run of pairs
    std::string replaceText;
    MatchMode mode{}; // told by the engine when the run starts
};

class RunJournal {
public:
    virtual ~RunJournal() = default;
    // How the run matches its texts; told once, before any page is kept.
    virtual void describeMode(const MatchMode& /*mode*/) {}
    // Keeps the original of the page at pagePath, open as sourceFd, just before its copy
    // replaces it. The run's folder is made on first use. Throws RunFailure when the
    // original cannot be kept; the page must then be left as it was.
    virtual std::size_t keep(const std::string& pagePath, int sourceFd, const FileStatus& original,
                             const std::vector<ExtendedAttribute>& attributes,
                             const WrittenPage& written, std::int64_t replacements) = 0;
    // The page was not replaced after all (the rename failed or the page changed).
    virtual void drop(std::size_t entry) = 0;
    // Flushes to disk what keep() stored since the last flush where the flush of the pages'
    // own file systems does not reach it, before any of those pages is replaced: a power cut
    // must not leave a replaced page whose original is gone. Throws RunFailure.
    virtual void flush() {}
};

} // namespace wendrix
