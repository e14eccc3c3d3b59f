#pragma once
// The run journal on disk: one folder per run under the runs directory (see RunFolders.h),
// made when the run keeps its first page. The original of a page is kept by a second name
// for its file, made just before the copy is renamed over it, so that the rename leaves
// the original alive in the journal at the cost of one link; where that cannot be (another
// file system, hard links refused) the original's bytes are copied.

#include "wendrix/fs/ScopedFiles.h"
#include "wendrix/journal/JournalManifest.h"
#include "wendrix/journal/RunHistory.h"
#include "wendrix/seam/FileOps.h"
#include "wendrix/seam/RunError.h"
#include "wendrix/seam/RunJournal.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace wendrix {

class StoredRunJournal : public RunJournal {
public:
    StoredRunJournal(FileOps& files, std::string runsDirectory, RunDescription description,
                     JournalLimits limits = {});
    // Finishes the run if finish() was not called.
    ~StoredRunJournal() override;
    StoredRunJournal(const StoredRunJournal&) = delete;
    StoredRunJournal& operator=(const StoredRunJournal&) = delete;

    void describeMode(const MatchMode& mode) override { header_.description.mode = mode; }
    std::size_t keep(const std::string& pagePath, int sourceFd, const FileStatus& original,
                     const std::vector<ExtendedAttribute>& attributes, const WrittenPage& written,
                     std::int64_t replacements) override;
    void drop(std::size_t entry) override;
    // Copies of originals (the journal on another file system, links refused) are flushed;
    // links on the pages' file system last with the pages' own flush.
    void flush() override;

    // Marks the run finished and flushes its journal, then drops runs beyond the limits. A
    // run that replaced no page leaves nothing. What cannot be written here only costs the
    // mark and the flush: every page replaced was already recorded.
    void finish();

    // The run's number in the journal, once it kept a page; none after a finish that left
    // nothing.
    std::optional<int> number() const { return number_; }

private:
    void open();
    void append(const std::string& record);
    void keepOriginal(int sourceFd, const FileStatus& original, const std::string& pagePath,
                      const std::string& storedName);
    void closeManifest();
    void startPruning();

    FileOps& files_;
    std::string runsDirectory_;
    JournalHeader header_;
    JournalLimits limits_;
    std::optional<int> number_;
    std::unique_ptr<OpenedDirectory> folder_;
    std::unique_ptr<CreatedFile> manifest_;
    // After a failed write the manifest may end in half a record; nothing more goes after it.
    std::optional<RunError> broken_;
    bool finished_ = false;
    std::size_t nextEntry_ = 0;
    std::map<std::size_t, std::uint64_t> kept_; // entry, bytes of the original
    std::uint64_t manifestBytes_ = 0;
    std::vector<char> buffer_; // for copies of originals
    bool copiedSinceFlush_ = false;
    std::thread pruning_; // drops the runs beyond the count while this one goes on
};

} // namespace wendrix
