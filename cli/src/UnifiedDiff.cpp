#include "wendrix/cli/UnifiedDiff.h"

#include <algorithm>
#include <cstdio>

namespace wendrix::cli {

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

void UnifiedDiff::setRoot(const std::string& directory) {
    root_ = directory;
    if (!root_.empty() && root_.back() != '/')
        root_ += '/';
}

void UnifiedDiff::pageSettled(const std::string& path, bool changed) {
    const auto held = held_.find(path);
    if (held == held_.end())
        return;
    if (changed)
        console_.write(held->second);
    held_.erase(held);
}

void UnifiedDiff::pageBegins(const std::string& path) {
    shownPath_ = path;
    path_ = path.starts_with(root_) ? path.substr(root_.size()) : path;
    headerWritten_ = false;
    oldLines_ = newLines_ = 0;
    // A page that failed half-way had no end: what it left is dropped.
    unchanged_.clear();
    hunkOpen_ = false;
    hunk_.clear();
    removed_.clear();
    added_.clear();
}

void UnifiedDiff::line(std::string_view before, std::string_view after, bool endsWithLf) {
    if (before == after) {
        if (before.empty() && !endsWithLf)
            return; // no bytes, no line
        unchanged_.push_back({std::string(before), endsWithLf});
        ++oldLines_;
        ++newLines_;
        if (!hunkOpen_) {
            if (unchanged_.size() > contextLines)
                unchanged_.pop_front();
        } else if (unchanged_.size() > 2 * contextLines) {
            // Too far from the next change to share its hunk: this one ends here.
            for (std::size_t i = 0; i < contextLines; ++i) {
                addContext(unchanged_.front());
                unchanged_.pop_front();
            }
            closeHunk();
            while (unchanged_.size() > contextLines)
                unchanged_.pop_front();
        }
        return;
    }
    if (!hunkOpen_)
        openHunk();
    while (!unchanged_.empty()) {
        addContext(unchanged_.front());
        unchanged_.pop_front();
    }
    std::int64_t oldCount = 0, newCount = 0;
    addLines(removed_, '-', before, endsWithLf, oldCount);
    addLines(added_, '+', after, endsWithLf, newCount);
    oldLines_ += oldCount;
    newLines_ += newCount;
    hunkOldCount_ += oldCount;
    hunkNewCount_ += newCount;
}

void UnifiedDiff::pageEnds() {
    if (hunkOpen_) {
        for (std::size_t i = 0; i < contextLines && !unchanged_.empty(); ++i) {
            addContext(unchanged_.front());
            unchanged_.pop_front();
        }
        closeHunk();
    }
    unchanged_.clear();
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

void UnifiedDiff::addContext(const Unchanged& line) {
    hunk_.append(removed_).append(added_);
    removed_.clear();
    added_.clear();
    std::int64_t count = 0;
    addLines(hunk_, ' ', line.text, line.endsWithLf, count);
    hunkOldCount_ += count;
    hunkNewCount_ += count;
}

void UnifiedDiff::closeHunk() {
    hunk_.append(removed_).append(added_);
    removed_.clear();
    added_.clear();
    writeHeader();
    std::string header = "@@ -" + range(hunkOldStart_, hunkOldCount_) + " +" +
                         range(hunkNewStart_, hunkNewCount_) + " @@";
    std::string line;
    addDiffLine(line, cyan, '\0', header);
    emit(line);
    emit(hunk_);
    hunk_.clear();
    hunkOpen_ = false;
}

// The lines of text (a replacement may hold LFs of its own), each marked; the page's own
// LF ends the last unless the page has none there.
void UnifiedDiff::addLines(std::string& to, char mark, std::string_view text, bool endsWithLf,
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
void UnifiedDiff::addDiffLine(std::string& to, const char* colour, char mark,
                              std::string_view text) const {
    const bool coloured = color_ && colour;
    if (coloured)
        to.append(colour);
    if (mark != '\0')
        to += mark;
    to.append(text);
    if (coloured)
        to.append(reset);
    to += '\n';
}

void UnifiedDiff::writeHeader() {
    if (headerWritten_)
        return;
    headerWritten_ = true;
    std::string header;
    addDiffLine(header, bold, '\0', "--- " + headerName("a/" + path_));
    addDiffLine(header, bold, '\0', "+++ " + headerName("b/" + path_));
    emit(header);
}

void UnifiedDiff::emit(const std::string& text) {
    if (hold_)
        held_[shownPath_].append(text);
    else
        console_.write(text);
}

} // namespace wendrix::cli
