#pragma once

#include "wendrix/cli/Console.h"
#include "wendrix/seam/RunObserver.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>

namespace wendrix::cli {

// Writes the changes of each page as a unified diff with three lines of context, as the
// lines go by: only the lines around a change are kept. The diff applies with patch -p1
// in the run's directory and gives the same bytes as the run: a CR before the LF stays in
// its line, and a last line without an LF is marked so.
class UnifiedDiff : public PageLines {
public:
    UnifiedDiff(Console& console, bool color) : console_(console), color_(color) {}

    // The directory the run starts in; the diff names pages relative to it.
    void setRoot(const std::string& directory);
    // Keeps each page's diff until its outcome is known (with questions, whose answers may
    // leave a page unsaved after all); otherwise it goes out as it is made.
    void holdPages(bool hold) { hold_ = hold; }
    // The page at path was saved (or with a dry run would be), or was left as it was.
    void pageSettled(const std::string& path, bool changed);

    void pageBegins(const std::string& path) override;
    void line(std::string_view before, std::string_view after, bool endsWithLf) override;
    void pageEnds() override;

private:
    struct Unchanged {
        std::string text;
        bool endsWithLf = true;
    };

    void openHunk();
    void addContext(const Unchanged& line);
    void closeHunk();
    void addLines(std::string& to, char mark, std::string_view text, bool endsWithLf,
                  std::int64_t& count) const;
    void addDiffLine(std::string& to, const char* colour, char mark, std::string_view text) const;
    void writeHeader();
    void emit(const std::string& text);

    Console& console_;
    const bool color_;
    std::string root_;
    std::string shownPath_; // as the run names the page
    std::string path_;      // relative to root_
    bool hold_ = false;
    std::map<std::string, std::string> held_; // by shownPath_
    bool headerWritten_ = false;

    std::int64_t oldLines_ = 0;       // of the page, read so far
    std::int64_t newLines_ = 0;       // of the page as rewritten, so far
    std::deque<Unchanged> unchanged_; // since the last change, or the last few before a hunk

    bool hunkOpen_ = false;
    std::int64_t hunkOldStart_ = 0;
    std::int64_t hunkNewStart_ = 0;
    std::int64_t hunkOldCount_ = 0;
    std::int64_t hunkNewCount_ = 0;
    std::string hunk_;    // the hunk's lines so far
    std::string removed_; // a run of changed lines, written out as all '-' then all '+'
    std::string added_;
};

} // namespace wendrix::cli
