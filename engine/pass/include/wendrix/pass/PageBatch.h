#pragma once
// Rewritten copies wait here, complete and closed, until a batch of them is flushed to
// disk at once; only then is each renamed over its page, so that a power cut never leaves
// a page empty and the flush costs one call per batch rather than one per page. A waiting
// page holds no descriptor of its own, so a batch may be as large as a directory.

#include "wendrix/fs/ScopedFiles.h"
#include "wendrix/pass/BackupBeside.h"
#include "wendrix/pass/PassMemory.h"
#include "wendrix/seam/RunContext.h"
#include "wendrix/seam/RunJournal.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace wendrix {

// Each flush costs a round trip to the disk: the fewer the better, as long as the copies
// waiting are not more than the page cache holds with ease.
inline constexpr std::size_t pagesPerBatch = 4096;
inline constexpr std::uint64_t bytesPerBatch = 256ULL << 20;

// An original linked into the journal ahead of its page's turn; the link goes with this
// unless the journal takes it over for the page's record.
class LinkedOriginal {
public:
    LinkedOriginal() = default;
    LinkedOriginal(RunJournal& journal, std::size_t entry) : journal_(&journal), entry_(entry) {}
    ~LinkedOriginal() { reset(); }
    LinkedOriginal(LinkedOriginal&& other) noexcept
        : journal_(std::exchange(other.journal_, nullptr)), entry_(other.entry_) {}
    LinkedOriginal& operator=(LinkedOriginal&& other) noexcept {
        if (this != &other) {
            reset();
            journal_ = std::exchange(other.journal_, nullptr);
            entry_ = other.entry_;
        }
        return *this;
    }

    explicit operator bool() const { return journal_ != nullptr; }
    std::size_t release() { // the journal answers for the link now
        journal_ = nullptr;
        return entry_;
    }

private:
    void reset() {
        if (journal_)
            journal_->unlinkAhead(entry_);
        journal_ = nullptr;
    }

    RunJournal* journal_ = nullptr;
    std::size_t entry_ = 0;
};

struct PendingPage {
    std::size_t index = 0; // in its pass, for the sink
    std::string path;      // as the pass lists it
    std::int64_t replacements = 0;
    std::shared_ptr<OpenedDirectory> dir; // where the page and its copy lie
    std::unique_ptr<OpenedFile> source;
    std::unique_ptr<CreatedFile> copy;
    FileStatus original;
    std::vector<ExtendedAttribute> attributes; // the page's, given to the copy
    std::string hash;                          // of the copy's bytes, for the journal
    std::optional<std::size_t> journalEntry;   // filled by the batch
    FileStatus written;                        // the copy's, once complete
    std::exception_ptr metadataFailure;        // the copy could not be given the page's
    LinkedOriginal linked;                     // the original, in the journal already
    std::optional<BackupBeside> beside;        // made by the batch, where the run asks for it
};

class PageBatch {
public:
    PageBatch(RunContext& run, std::vector<char>& buffer);

    void setBackupDirectory(std::shared_ptr<OpenedDirectory> dir) { backups_ = std::move(dir); }
    // Each page gets a backup beside it named its name and suffix; empty: none.
    void setBackupSuffix(std::string suffix) { suffix_ = std::move(suffix); }
    // Makes the page's backups and keeps its original in the journal, then queues it;
    // commits when the batch is full. The copy has its page's metadata already. Throws
    // RunFailure (also the one of giving the metadata), and the page stays as it was.
    void add(PendingPage page);
    // Flushes every queued copy, then puts each in place and tells the sink.
    void commit();
    // Flushes the directories whose entries the renames changed; in a run over many
    // directories, leaves them to the next flush of their file system or the walk's end.
    void syncDirectories();

private:
    void backUp(const PendingPage& page);
    void backUpBeside(PendingPage& page);
    void placeBackup(PendingPage& page);
    void journal(PendingPage& page);
    bool flush();
    bool flushJournal();
    void putInPlace(PendingPage& page);
    void forgetUnflushedOn(const std::set<dev_t>& devices);

    RunContext& run_;
    std::vector<char>& buffer_;
    std::shared_ptr<OpenedDirectory> backups_;
    std::string suffix_;
    std::vector<PendingPage> pending_;
    std::uint64_t pendingBytes_ = 0;
    std::vector<RenamedDirectory> touched_;
};

} // namespace wendrix
