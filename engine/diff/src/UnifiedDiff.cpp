#include "wendrix/diff/UnifiedDiff.h"

#include "wendrix/seam/Messages.h"
#include "wendrix/seam/RunError.h"

#include <algorithm>
#include <cstdio>

namespace wendrix {

namespace {

constexpr std::size_t contextLines = 3;
constexpr std::string_view noFinalLf = "\\ No newline at end of file\n";

constexpr const char* bold = "\x1b[1m";
constexpr const char* red = "\x1b[31m";
constexpr const char* green = "\x1b[32m";
constexpr const char* cyan = "\x1b[36m";
constexpr const char* reset = "\x1b[m";

// The start of a range in a hunk header: an empty range names the line before it.
std::string range(std::int64_t start, std::int64_t count) {
    return std::to_string(count == 0 ? start - 1 : start) + "," + std::to_string(count);
}

bool needsQuotes(std::string_view name) {
    return std::any_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f || c == '"' || c == '\\';
    });
}

// A name as patch reads it from a header: in C quotes when it holds a quote, a backslash
// or a control character; followed by a tab, which ends it, when it holds a space.
std::string headerName(const std::string& name) {
    if (!needsQuotes(name))
        return name.find(' ') == std::string::npos ? name : name + "\t";
    std::string quoted = "\"";
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            quoted.append(1, '\\').append(1, c);
        else if (c == '\t')
            quoted.append("\\t");
        else if (c == '\n')
            quoted.append("\\n");
        else if (byte < 0x20 || byte == 0x7f) {
            char octal[5];
            std::snprintf(octal, sizeof octal, "\\%03o", byte);
            quoted.append(octal);
        } else
            quoted += c;
    }
    return quoted + '"';
}

} // namespace

void UnifiedDiff::pageSettled(const std::string& path, bool changed) {
    if (pageOpen_ && path == path_)
        dropUnfinishedPage();
    const auto held = std::find_if(waiting_.begin(), waiting_.end(),
                                   [&](const HeldPage& page) { return page.path == path; });
    if (held == waiting_.end())
        return;
    held->outcome = changed ? Outcome::Shown : Outcome::Dropped;
    try {
        showSettledPages();
    } catch (const RunFailure& failure) {
        output_.error(messages::diffNotShown(path) + failure.error().description);
    }
}

void UnifiedDiff::pageBegins(const std::string& path, const std::string& file) {
    dropUnfinishedPage();
    path_ = path;
    file_ = file;
    pageOpen_ = true;
    pageFrom_ = held_.size();
    headerWritten_ = false;
    oldLines_ = newLines_ = 0;
    while (!unchanged_.empty()) {
        recycle(std::move(unchanged_.front()));
        unchanged_.pop_front();
    }
    hunkOpen_ = false;
    hunk_.clear();
    added_.clear();
}

void UnifiedDiff::lineBegins(std::string_view before) {
    before_ = before;
    sameSoFar_ = 0;
    differs_ = addedLineOpen_ = false;
    addedLines_ = 0;
    lineAdded_.clear();
}

void UnifiedDiff::piece(std::string_view text, bool) {
    forPage([&] {
        if (!differs_) {
            if (before_.substr(sameSoFar_, text.size()) == text) {
                sameSoFar_ += text.size();
                return;
            }
            differs_ = true;
            addRewritten(before_.substr(0, sameSoFar_));
        }
        addRewritten(text);
    });
}

void UnifiedDiff::lineEnds(bool endsWithLf) {
    forPage([&] {
        if (!differs_ && sameSoFar_ == before_.size())
            keepUnchanged(before_, endsWithLf);
        else
            addChangedLine(endsWithLf);
    });
}

void UnifiedDiff::pageEnds() {
    forPage([&] {
        if (!hunkOpen_)
            return;
        for (std::size_t i = 0; i < contextLines && !unchanged_.empty(); ++i)
            addContext();
        closeHunk();
    });
    while (!unchanged_.empty()) {
        recycle(std::move(unchanged_.front()));
        unchanged_.pop_front();
    }
    pageOpen_ = false;
    if (held_.size() > pageFrom_)
        waiting_.push_back({path_, held_.size()});
}

// A failure to keep the diff fails the page, which names it.
template <typename Step> void UnifiedDiff::forPage(Step step) {
    try {
        step();
    } catch (const RunFailure& failure) {
        throw RunFailure(
            {failure.error().number, messages::diffFailed(path_) + failure.error().description});
    }
}

// Text of the rewritten line, as '+' lines: a replacement may hold LFs of its own.
void UnifiedDiff::addRewritten(std::string_view text) {
    for (;;) {
        const std::size_t lf = text.find('\n');
        const std::string_view part = text.substr(0, lf);
        if (!part.empty() || lf != std::string_view::npos) {
            if (!addedLineOpen_)
                openAddedLine();
            lineAdded_.append(part);
        }
        if (lf == std::string_view::npos)
            return;
        closeAddedLine();
        text.remove_prefix(lf + 1);
    }
}

void UnifiedDiff::openAddedLine() {
    if (color_)
        lineAdded_.append(green);
    lineAdded_.append("+");
    addedLineOpen_ = true;
}

void UnifiedDiff::closeAddedLine() {
    if (color_)
        lineAdded_.append(reset);
    lineAdded_.append("\n");
    addedLineOpen_ = false;
    ++addedLines_;
}

void UnifiedDiff::keepUnchanged(std::string_view text, bool endsWithLf) {
    if (text.empty() && !endsWithLf)
        return; // no bytes, no line
    Spill context = spare();
    std::int64_t count = 0;
    addLines(*context, ' ', text, endsWithLf, count);
    unchanged_.push_back(std::move(context));
    ++oldLines_;
    ++newLines_;
    if (!hunkOpen_) {
        if (unchanged_.size() > contextLines) {
            recycle(std::move(unchanged_.front()));
            unchanged_.pop_front();
        }
    } else if (unchanged_.size() > 2 * contextLines) {
        // Too far from the next change to share its hunk: this one ends here.
        for (std::size_t i = 0; i < contextLines; ++i)
            addContext();
        closeHunk();
        while (unchanged_.size() > contextLines) {
            recycle(std::move(unchanged_.front()));
            unchanged_.pop_front();
        }
    }
}

// The line read goes in as '-' lines; the line as rewritten, ended as the page ends it,
// joins the '+' lines that follow them.
void UnifiedDiff::addChangedLine(bool endsWithLf) {
    if (!differs_)
        addRewritten(before_.substr(0, sameSoFar_)); // the line lost its end
    if (addedLineOpen_) {
        closeAddedLine();
        if (!endsWithLf)
            lineAdded_.append(noFinalLf);
    } else if (endsWithLf) {
        openAddedLine();
        closeAddedLine();
    }
    if (!hunkOpen_)
        openHunk();
    while (!unchanged_.empty())
        addContext();
    std::int64_t removed = 0;
    addLines(hunk_, '-', before_, endsWithLf, removed);
    if (added_.size() == 0)
        added_.swap(lineAdded_);
    else
        added_.append(lineAdded_);
    lineAdded_.clear();
    oldLines_ += removed;
    newLines_ += addedLines_;
    hunkOldCount_ += removed;
    hunkNewCount_ += addedLines_;
}

void UnifiedDiff::linesReplaced(std::string_view removed, std::string_view added) {
    forPage([&] {
        if (!hunkOpen_)
            openHunk();
        while (!unchanged_.empty())
            addContext();
        const auto withoutLastLf = [](std::string_view lines) {
            return lines.ends_with('\n') ? lines.substr(0, lines.size() - 1) : lines;
        };
        std::int64_t taken = 0;
        std::int64_t put = 0;
        addLines(hunk_, '-', withoutLastLf(removed), removed.ends_with('\n'), taken);
        addLines(added_, '+', withoutLastLf(added), added.ends_with('\n'), put);
        oldLines_ += taken;
        newLines_ += put;
        hunkOldCount_ += taken;
        hunkNewCount_ += put;
    });
}

// The kept lines before the change become the hunk's first lines.
void UnifiedDiff::openHunk() {
    hunkOpen_ = true;
    const auto kept = static_cast<std::int64_t>(unchanged_.size());
    hunkOldStart_ = oldLines_ - kept + 1;
    hunkNewStart_ = newLines_ - kept + 1;
    hunkOldCount_ = hunkNewCount_ = 0;
    hunk_.clear();
}

// The first kept unchanged line joins the hunk, after the changes before it.
void UnifiedDiff::addContext() {
    hunk_.append(added_);
    added_.clear();
    hunk_.append(*unchanged_.front());
    recycle(std::move(unchanged_.front()));
    unchanged_.pop_front();
    ++hunkOldCount_;
    ++hunkNewCount_;
}

void UnifiedDiff::closeHunk() {
    hunk_.append(added_);
    added_.clear();
    writeHeader();
    DiffSpill header;
    addDiffLine(header, cyan, '\0',
                "@@ -" + range(hunkOldStart_, hunkOldCount_) + " +" +
                    range(hunkNewStart_, hunkNewCount_) + " @@");
    held_.append(header);
    held_.append(hunk_);
    hunk_.clear();
    hunkOpen_ = false;
}

// The lines of text (a replacement may hold LFs of its own), each marked; the page's own
// LF ends the last unless the page has none there.
void UnifiedDiff::addLines(DiffSpill& to, char mark, std::string_view text, bool endsWithLf,
                           std::int64_t& count) const {
    const char* colour = mark == '-' ? red : mark == '+' ? green : nullptr;
    for (std::size_t lf; (lf = text.find('\n')) != std::string_view::npos;) {
        addDiffLine(to, colour, mark, text.substr(0, lf));
        ++count;
        text.remove_prefix(lf + 1);
    }
    if (text.empty() && !endsWithLf)
        return;
    addDiffLine(to, colour, mark, text);
    ++count;
    if (!endsWithLf)
        to.append(noFinalLf);
}

// A line of the diff; the colour, if any, closes before the LF.
void UnifiedDiff::addDiffLine(DiffSpill& to, const char* colour, char mark,
                              std::string_view text) const {
    const bool coloured = color_ && colour;
    if (coloured)
        to.append(colour);
    if (mark != '\0')
        to.append(std::string_view(&mark, 1));
    to.append(text);
    if (coloured)
        to.append(reset);
    to.append("\n");
}

void UnifiedDiff::writeHeader() {
    if (headerWritten_)
        return;
    headerWritten_ = true;
    DiffSpill header;
    addDiffLine(header, bold, '\0', "--- " + headerName("a/" + file_));
    addDiffLine(header, bold, '\0', "+++ " + headerName("b/" + file_));
    held_.append(header);
}

// A page that failed half-way had no end: what it left is not shown.
void UnifiedDiff::dropUnfinishedPage() {
    if (!pageOpen_)
        return;
    pageOpen_ = false;
    held_.truncate(pageFrom_);
}

// The diffs of the first pages whose outcome is known go out, or are passed over, in the
// order the pages were rewritten.
void UnifiedDiff::showSettledPages() {
    while (!waiting_.empty() && waiting_.front().outcome != Outcome::Waiting) {
        const HeldPage& page = waiting_.front();
        if (page.outcome == Outcome::Shown)
            held_.read(heldFrom_, page.end - heldFrom_,
                       [this](std::string_view bytes) { output_.write(bytes); });
        heldFrom_ = page.end;
        waiting_.pop_front();
    }
    if (waiting_.empty() && !pageOpen_) {
        held_.clear();
        heldFrom_ = 0;
    }
}

UnifiedDiff::Spill UnifiedDiff::spare() {
    if (spare_.empty())
        return std::make_unique<DiffSpill>();
    Spill spill = std::move(spare_.back());
    spare_.pop_back();
    return spill;
}

void UnifiedDiff::recycle(Spill spill) {
    spill->clear();
    spare_.push_back(std::move(spill));
}

} // namespace wendrix
