#pragma once

#include "wendrix/diff/DiffOutput.h"
#include "wendrix/diff/DiffSpill.h"
#include "wendrix/seam/RunSink.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix {

// Writes the changes of each page as a unified diff with three lines of context, as the
// lines go by: only the lines around a change are kept. A page's diff waits until its
// outcome is known and goes out only when the page was saved (or with a dry run would be),
// so that a page left as it was (a save declined or failed) is not in it. Pages are named by
// the file the run rewrites below its directory (for a link, the file it leads to): the diff
// applies with patch -p1 there and gives the same bytes as the run, a CR before the LF kept in
// its line and a last line without an LF marked so.
class UnifiedDiff : public PageLines {
public:
    UnifiedDiff(DiffOutput& output, bool color) : output_(output), color_(color) {}

    // The page at path (as the run names it) was saved, or with a dry run would be
    // (changed), or was left as it was.
    void pageSettled(const std::string& path, bool changed);

    void pageBegins(const std::string& path, const std::string& file) override;
    void lineBegins(std::string_view before) override;
    void piece(std::string_view text, bool replaced) override;
    void lineEnds(bool endsWithLf) override;
    void pageEnds() override;
    // Between a page's lines, in place of lineBegins(), piece() and lineEnds(): lines taken
    // out and lines put in, either side none, each line with its LF (the page's last may
    // have none), for a file written whole whose lines do not go one for one.
    void linesReplaced(std::string_view removed, std::string_view added);

private:
    enum class Outcome { Waiting, Shown, Dropped };
    struct HeldPage {
        std::string path;
        std::uint64_t end = 0; // of its diff in held_
        Outcome outcome = Outcome::Waiting;
    };
    using Spill = std::unique_ptr<DiffSpill>;

    template <typename Step> void forPage(Step step);
    void addRewritten(std::string_view text);
    void openAddedLine();
    void closeAddedLine();
    void keepUnchanged(std::string_view text, bool endsWithLf);
    void addChangedLine(bool endsWithLf);
    void openHunk();
    void addContext();
    void closeHunk();
    void addLines(DiffSpill& to, char mark, std::string_view text, bool endsWithLf,
                  std::int64_t& count) const;
    void addDiffLine(DiffSpill& to, const char* colour, char mark, std::string_view text) const;
    void writeHeader();
    void dropUnfinishedPage();
    void showSettledPages();
    Spill spare();
    void recycle(Spill spill);

    DiffOutput& output_;
    const bool color_;

    std::string path_;           // of the page going by, as the run names it
    std::string file_;           // the file rewritten, below the run's directory
    bool pageOpen_ = false;      // its lines began and have not ended
    std::uint64_t pageFrom_ = 0; // where its diff begins in held_
    bool headerWritten_ = false;
    std::int64_t oldLines_ = 0; // of the page, read so far
    std::int64_t newLines_ = 0; // of the page as rewritten, so far
    // The unchanged lines since the last change as context lines: the last few before a
    // hunk, or those after a change in one.
    std::deque<Spill> unchanged_;
    std::vector<Spill> spare_; // emptied, kept for their buffers

    // The line going by: as read, and as rewritten so far. The rewritten line is written
    // out only from where it differs from the line read.
    std::string_view before_;
    std::size_t sameSoFar_ = 0; // bytes of before_ the rewritten line began with
    bool differs_ = false;
    bool addedLineOpen_ = false;
    std::int64_t addedLines_ = 0;
    DiffSpill lineAdded_; // its '+' lines

    bool hunkOpen_ = false;
    std::int64_t hunkOldStart_ = 0;
    std::int64_t hunkNewStart_ = 0;
    std::int64_t hunkOldCount_ = 0;
    std::int64_t hunkNewCount_ = 0;
    DiffSpill hunk_;  // the hunk's lines so far
    DiffSpill added_; // the '+' lines of a run of changed lines, written after its '-' lines

    DiffSpill held_;               // the diffs of the pages waiting for their outcome, in order
    std::deque<HeldPage> waiting_; // those pages
    std::uint64_t heldFrom_ = 0;   // where the diff of the first of them begins
};

} // namespace wendrix
