#pragma once
// The journal of a run, so that the run can be undone: for each replaced page its
// original bytes and metadata, and what the run wrote in its place. Before that, the
// copies a run makes beside the pages, so that those of a run that is killed can be found
// and removed by the next.

#include "wendrix/seam/FileOps.h"
#include "wendrix/seam/RunRequest.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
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
struct MatchMode : MatchFlags {
    std::string pairsOrigin; // where the run's pairs came from; empty: one search text
    std::int64_t pairs = 0;
    friend bool operator==(const MatchMode&, const MatchMode&) = default;
};

struct RunDescription {
    // A constructor rather than an aggregate's braces: GCC 12 at -O3 takes the defaults of a
    // braced aggregate's last members for reads of memory not yet set.
    RunDescription(std::string start = {}, std::string search = {}, std::string replace = {},
                   MatchMode matched = {}, std::string suffix = {})
        : startDirectory(std::move(start)), searchText(std::move(search)),
          replaceText(std::move(replace)), mode(std::move(matched)),
          backupSuffix(std::move(suffix)) {}

    std::string startDirectory;
    std::string searchText; // empty for a run of pairs
    std::string replaceText;
    MatchMode mode;           // told by the engine when the run starts
    std::string backupSuffix; // of the backups beside the pages; empty: none
};

// A backup beside a page, complete and about to take its name, and what that name holds now
// (open as earlierFd; -1: nothing), which its rename replaces: undo removes the one or puts
// back the other.
struct PlacedBackup {
    std::size_t pageEntry = 0; // the record of its page
    std::string path;          // as the pass names it
    int dirFd = -1;
    int earlierFd = -1;
    FileStatus earlier;
    std::vector<ExtendedAttribute> earlierAttributes;
    WrittenPage written;
};

// Where a run names the files it makes beside other files before it makes them. A name
// is written, not flushed: what it guards against is a kill, not a power cut. Pages are
// worked side by side: the calls may come from several threads at once.
class CopyLedger {
public:
    virtual ~CopyLedger() = default;
    // Before the run's first page, with the real path of its start directory: opens
    // where the names go and removes what killed runs left. Returns what to tell the
    // user; throws RunFailure when the run must not touch any page.
    virtual std::vector<std::string> begin(const std::string& startDirectory) = 0;
    // Just before the file name is created in dirFd. Throws RunFailure when it cannot
    // be noted; the file is then not made.
    virtual void naming(int dirFd, const std::string& name) = 0;
    // The file named name was made, and is this one.
    virtual void made(const std::string& name, const FileStatus& file) = 0;
};

class RunJournal : public CopyLedger {
public:
    // How the run matches its texts; told once, before any page is kept.
    virtual void describeMode(const MatchMode& /*mode*/) {}
    // Keeps the original of the page at pagePath (named in the directory dirFd), open as
    // sourceFd, just before its copy replaces it. The run's folder is made on first use.
    // Throws RunFailure when the original cannot be kept; the page must then be left as it
    // was.
    virtual std::size_t keep(const std::string& pagePath, int dirFd, int sourceFd,
                             const FileStatus& original,
                             const std::vector<ExtendedAttribute>& attributes,
                             const WrittenPage& written, std::int64_t replacements) = 0;
    // Where pages are worked side by side: the original's second name made on a worker,
    // ahead of its page's turn, so that the pages' order waits for one record rather than a
    // link. On any thread; nullopt where only keep() can keep it (a copy of its bytes is
    // needed, or the journal cannot be written). Throws nothing.
    virtual std::optional<std::size_t> linkAhead(int /*sourceFd*/, const FileStatus& /*original*/) {
        return std::nullopt;
    }
    // keep() for an original that linkAhead() gave entry, in page order; where it throws,
    // the link is gone.
    virtual std::size_t keepLinked(std::size_t /*entry*/, const std::string& /*pagePath*/,
                                   int /*dirFd*/, const FileStatus& /*original*/,
                                   const std::vector<ExtendedAttribute>& /*attributes*/,
                                   const WrittenPage& /*written*/, std::int64_t /*replacements*/) {
        throw std::logic_error("keepLinked without linkAhead");
    }
    // An original linked ahead whose page is not replaced after all, before any record
    // names it: its link goes. On any thread.
    virtual void unlinkAhead(std::size_t /*entry*/) {}
    // Keeps what the backup's name holds and records the backup, after its page's keep() and
    // before the backup takes its name; nullopt where the journal keeps no backups. Throws
    // RunFailure when it cannot: the page must then stay as it was.
    virtual std::optional<std::size_t> keepBackup(const PlacedBackup& /*backup*/) {
        return std::nullopt;
    }
    // The page was not replaced after all (the rename failed or the page changed).
    virtual void drop(std::size_t entry) = 0;
    // The backup keepBackup() gave entry did not take its name after all.
    virtual void dropBackup(std::size_t /*entry*/) {}
    // Flushes to disk what keep() stored since the last flush where the flush of the pages'
    // own file systems does not reach it, before any of those pages is replaced: a power cut
    // must not leave a replaced page whose original is gone. Throws RunFailure.
    virtual void flush() {}

    // A journal that only keeps originals names no copies.
    std::vector<std::string> begin(const std::string&) override { return {}; }
    void naming(int, const std::string&) override {}
    void made(const std::string&, const FileStatus&) override {}
};

} // namespace wendrix
