#pragma once
// Where a page's rewritten bytes go: nowhere while nothing has been replaced, so that a
// page without a replacement is never copied; at the first replacement a copy beside the
// page begins, filled first with the page's bytes read so far.

#include "wendrix/fs/ContentHash.h"
#include "wendrix/fs/ScopedFiles.h"
#include "wendrix/match/ReplacementSink.h"
#include "wendrix/seam/FileOps.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace wendrix {

class PageOutput final : public ReplacementSink {
public:
    struct Options {
        bool dryRun = false;          // count the change, never write
        bool hashing = false;         // keep a hash of the bytes written
        CopyLedger* ledger = nullptr; // names the copy before it is made
    };

    // source is the page open for reading; the copy is made in dir, named after the page.
    PageOutput(FileOps& files, const OpenedDirectory& dir, const OpenedFile& source,
               std::span<char> buffer, Options options);

    void unchanged(std::string_view bytes) override;
    void changed(std::string_view bytes) override;

    bool anyChange() const { return changed_; }
    // The complete copy, its buffer written out; null when nothing changed or on a dry run.
    std::unique_ptr<CreatedFile> finish();
    std::string hash() const { return hash_ ? hash_->hex() : std::string(); }

private:
    void begin();
    void write(std::string_view bytes);
    void flush();

    FileOps& files_;
    const OpenedDirectory& dir_;
    const OpenedFile& source_;
    std::span<char> buffer_;
    Options options_;
    std::uint64_t untouchedBytes_ = 0; // read before the first change
    bool changed_ = false;
    std::unique_ptr<CreatedFile> copy_;
    std::optional<ContentHash> hash_;
    std::size_t used_ = 0;
};

} // namespace wendrix
