#pragma once
// Rewritten copies wait here, complete and closed, until a batch of them is flushed to
// disk at once; only then is each renamed over its page, so that a power cut never leaves
// a page empty and the flush costs one call per batch rather than one per page. A waiting
// page holds no descriptor of its own, so a batch may be as large as a directory.

#include "wendrix/fs/ScopedFiles.h"
#include "wendrix/seam/RunContext.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wendrix {

// Each flush costs a round trip to the disk: the fewer the better, as long as the copies
// waiting are not more than the page cache holds with ease.
inline constexpr std::size_t pagesPerBatch = 4096;
inline constexpr std::uint64_t bytesPerBatch = 256ULL << 20;

struct PendingPage {
    std::size_t index = 0; // in its pass, for the observer
    std::int64_t replacements = 0;
    std::shared_ptr<OpenedDirectory> dir; // where the page and its copy lie
    std::unique_ptr<OpenedFile> source;
    std::unique_ptr<CreatedFile> copy;
    FileStatus original;
    std::vector<ExtendedAttribute> attributes; // filled by the batch
    std::string hash;                          // of the copy's bytes, for the journal
    std::optional<std::size_t> journalEntry;   // filled by the batch
};

class PageBatch {
public:
    PageBatch(RunContext& run, std::vector<char>& buffer);

    void setBackupDirectory(std::shared_ptr<OpenedDirectory> dir) { backups_ = std::move(dir); }
    // Each copy takes its page's modification time before the journal records it.
    void keepTimes() { keepTimes_ = true; }
    // Gives the copy its page's metadata and makes the page's backup, then queues it;
    // commits when the batch is full. Throws RunFailure, and the page stays as it was.
    void add(PendingPage page);
    // Flushes every queued copy, then puts each in place and tells the observer.
    void commit();
    // Flushes the directories whose entries the renames changed.
    void syncDirectories();

private:
    void backUp(const PendingPage& page);
    void keepTime(const PendingPage& page);
    void journal(PendingPage& page);
    bool flush();
    bool flushJournal();
    void putInPlace(PendingPage& page);

    RunContext& run_;
    std::vector<char>& buffer_;
    std::shared_ptr<OpenedDirectory> backups_;
    std::vector<PendingPage> pending_;
    std::uint64_t pendingBytes_ = 0;
    bool keepTimes_ = false;
    std::vector<std::shared_ptr<OpenedDirectory>> touched_;
};

} // namespace wendrix
