#pragma once
// The run journal on disk: one folder per run under the runs directory (see RunFolders.h),
// made when the run begins and removed again at its end when it replaced no page. The
// original of a page is kept by a second name for its file, made just before the copy is
// renamed over it, so that the rename leaves the original alive in the journal at the cost
// of one link; where that cannot be (another file system, hard links refused) the
// original's bytes are copied, with the page's owner, group and mode. Every copy the run
// makes beside a page is named in the manifest before it is made.

#include "wendrix/fs/ScopedFiles.h"
#include "wendrix/journal/JournalManifest.h"
#include "wendrix/journal/LedgerFile.h"
#include "wendrix/journal/RunHistory.h"
#include "wendrix/seam/FileOps.h"
#include "wendrix/seam/RunError.h"
#include "wendrix/seam/RunJournal.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace wendrix {

// A file a run writes whole once its pages are done (the redirect rules of its map).
struct WholeFile {
    std::string path; // as messages name it, in the directory dirFd
    int dirFd = -1;
    int sourceFd = -1; // the file it replaces, open; -1: there is none
    FileStatus original;
    std::vector<ExtendedAttribute> attributes;
    WrittenPage written;
    std::string within; // the real path it must lie inside: the run's start
};

class StoredRunJournal : public RunJournal {
public:
    StoredRunJournal(FileOps& files, std::string runsDirectory, RunDescription description,
                     JournalLimits limits = {});
    // Finishes the run if finish() was not called.
    ~StoredRunJournal() override;
    StoredRunJournal(const StoredRunJournal&) = delete;
    StoredRunJournal& operator=(const StoredRunJournal&) = delete;

    // Opens the journal (its folders made or checked, the runs directory held with a shared
    // lock), removes the copies killed runs left, and makes the run's folder, locked for the
    // run's life, with the manifest's header. Throws RunFailure, with journalFolderRefused
    // for a folder of the journal that may not be used.
    std::vector<std::string> begin(const std::string& startDirectory) override;
    void describeMode(const MatchMode& mode) override { header_.description.mode = mode; }
    void naming(int dirFd, const std::string& name) override;
    void made(const std::string& name, const FileStatus& file) override;

    std::size_t keep(const std::string& pagePath, int dirFd, int sourceFd,
                     const FileStatus& original, const std::vector<ExtendedAttribute>& attributes,
                     const WrittenPage& written, std::int64_t replacements) override;
    std::optional<std::size_t> linkAhead(int sourceFd, const FileStatus& original) override;
    std::size_t keepLinked(std::size_t entry, const std::string& pagePath, int dirFd,
                           const FileStatus& original,
                           const std::vector<ExtendedAttribute>& attributes,
                           const WrittenPage& written, std::int64_t replacements) override;
    void unlinkAhead(std::size_t entry) override;
    // What the backup's name held is kept as an original is.
    std::optional<std::size_t> keepBackup(const PlacedBackup& backup) override;
    void drop(std::size_t entry) override;
    void dropBackup(std::size_t entry) override;
    // The whole file, just before it is put in place: the file it replaces kept as a page's
    // original is, or a record that it was made, so that undo removes it. Throws RunFailure;
    // the file must then not be put in place.
    std::size_t keepWholeFile(const WholeFile& file);
    // A file the run wrote outside its start (real path), which undo leaves as it is: the
    // listing of runs names it.
    void wroteOutside(const std::string& path);
    // Copies of originals (the journal on another file system, links refused) are flushed;
    // links on the pages' file system last with the pages' own flush.
    void flush() override;

    // Marks the run finished and flushes its journal; the runs beyond the limits are then
    // dropped by a thread beside whatever comes next (the report, the next run), never
    // beside the run itself and not before finish returns. A run that replaced no page
    // leaves nothing. What cannot be written here only costs the mark and the flush: every
    // page replaced was already recorded.
    void finish();
    // Before finish(): this process drops no old runs; the caller has them dropped
    // elsewhere (a program that ends at once, so that neither its report nor its exit waits
    // for the file system to free them).
    void pruneElsewhere() { pruneHere_ = false; }
    // Whether dropping old runs still goes on. A program may end without waiting for it:
    // each run is dropped manifest first, so a run cut short is no run to a listing or an
    // undo, and the next run drops the rest.
    bool upkeepGoesOn() const { return !upkeepDone_; }

    // The run's number in the journal, once it began; none after a finish that left
    // nothing.
    std::optional<int> number() const { return number_; }

private:
    std::vector<std::string> open();
    void openOnce();
    void keepOriginal(int sourceFd, const FileStatus& original,
                      const std::vector<ExtendedAttribute>& attributes, const std::string& pagePath,
                      const std::string& storedName);
    std::size_t record(std::size_t entry, const std::string& pagePath, int dirFd,
                       const FileStatus& original, const std::vector<ExtendedAttribute>& attributes,
                       const WrittenPage& written, std::int64_t replacements);
    std::size_t record(const JournalPage& page, std::uint64_t originalBytes);
    std::string realPathOfPage(int dirFd, const std::string& pagePath);
    void forget(std::size_t entry);
    void closeManifest();
    void startPruning();

    FileOps& files_;
    std::string runsDirectory_;
    JournalHeader header_;
    JournalLimits limits_;
    std::string within_; // the real path of the run's start directory
    std::optional<int> number_;
    std::unique_ptr<OpenedDirectory> runs_;   // held with a shared lock
    std::unique_ptr<OpenedDirectory> folder_; // the run's, held with an exclusive lock
    std::unique_ptr<LedgerFile> manifest_;
    bool finished_ = false;
    // Taken by workers too: entries are unique, in page order only where kept in order.
    std::atomic<std::size_t> nextEntry_ = 0;
    std::atomic<bool> linksRefused_ = false; // keep() copies the originals instead
    std::size_t keptPages_ = 0;              // originals kept and not dropped
    std::uint64_t keptBytes_ = 0;            // their bytes
    std::vector<char> buffer_;               // for copies of originals
    bool copiedSinceFlush_ = false;
    void prune(FileOps& files, int runsFd, const std::string& path);

    std::thread pruning_; // drops the runs beyond the limits once this one is over
    std::mutex opening_;
    std::atomic<bool> opened_ = false; // folder_ and manifest_ are set, for good
    std::atomic<bool> upkeepDone_ = true;
    bool pruneHere_ = true;
};

} // namespace wendrix
