#include "wendrix/cli/UnifiedDiff.h"

#include "wendrix/pass/RewriteFiles.h"
#include "wendrix/seam/Messages.h"
#include "wendrix/seam/RunError.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace wendrix::cli {

namespace {

// What a spill keeps in memory before it writes to its file, and reads back at a time.
constexpr std::size_t spillBufferSize = 256 * 1024;

constexpr std::size_t contextLines = 3;
constexpr std::string_view noFinalLf = "\\ No newline at end of file\n";

constexpr const char* bold = "\x1b[1m";
constexpr const char* red = "\x1b[31m";
constexpr const char* green = "\x1b[32m";
constexpr const char* cyan = "\x1b[36m";
constexpr const char* reset = "\x1b[m";

[[noreturn]] void spillFailed(int error) {
    throw RunFailure(runErrorFrom(std::error_code(error, std::system_category()),
                                  messages::diffFileIn(temporaryDirectory())));
}

// A file without a name, where the kernel offers one; else a name removed at once. Either
// way it is the process's own (mode 0600) and gone when it is closed.
int openSpillFile() {
    const std::string directory = temporaryDirectory();
    int fd = ::open(directory.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0)
        return fd;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        spillFailed(errno);
    std::string name = directory + "/.wendrix-diff-XXXXXX";
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        spillFailed(errno);
    ::unlink(name.c_str());
    // In a TEMP that others may write, the name could have been moved away before the
    // unlink; a spill file that still has a name is not used.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_nlink != 0) {
        ::close(fd);
        spillFailed(EEXIST);
    }
    return fd;
}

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

DiffSpill::~DiffSpill() {
    if (fd_ >= 0)
        ::close(fd_);
}

void DiffSpill::append(std::string_view bytes) {
    if (memory_.size() + bytes.size() <= spillBufferSize) {
        memory_.append(bytes);
        return;
    }
    writeToFile(memory_);
    memory_.clear();
    if (bytes.size() > spillBufferSize)
        writeToFile(bytes);
    else
        memory_.append(bytes);
}

void DiffSpill::append(const DiffSpill& other) {
    if (other.inFile_ > 0 && copyFileOf(other)) {
        append(other.memory_);
        return;
    }
    other.read(0, other.size(), [this](std::string_view bytes) { append(bytes); });
}

void DiffSpill::swap(DiffSpill& other) noexcept {
    std::swap(fd_, other.fd_);
    std::swap(inFile_, other.inFile_);
    memory_.swap(other.memory_);
}

// Copies the file part of other after these bytes within the kernel; false where it cannot,
// before anything was copied.
bool DiffSpill::copyFileOf(const DiffSpill& other) {
    writeToFile(memory_);
    memory_.clear();
    loff_t from = 0;
    while (from < static_cast<loff_t>(other.inFile_)) {
        loff_t to = static_cast<loff_t>(inFile_);
        const ssize_t copied = ::copy_file_range(
            other.fd_, &from, fd_, &to,
            static_cast<std::size_t>(other.inFile_) - static_cast<std::size_t>(from), 0);
        if (copied < 0 && errno == EINTR)
            continue;
        if (copied < 0 && from == 0 &&
            (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP))
            return false;
        if (copied <= 0)
            spillFailed(copied < 0 ? errno : EIO);
        inFile_ += static_cast<std::uint64_t>(copied);
    }
    return true;
}

void DiffSpill::truncate(std::uint64_t size) {
    if (size >= inFile_) {
        memory_.resize(std::min<std::uint64_t>(memory_.size(), size - inFile_));
        return;
    }
    memory_.clear();
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0)
        spillFailed(errno);
    inFile_ = size;
}

void DiffSpill::read(std::uint64_t offset, std::uint64_t count,
                     const std::function<void(std::string_view)>& sink) const {
    if (offset < inFile_) {
        std::vector<char> buffer(spillBufferSize);
        for (const std::uint64_t end = std::min(inFile_, offset + count); offset < end;) {
            const std::size_t want = std::min<std::uint64_t>(buffer.size(), end - offset);
            const ssize_t got = ::pread(fd_, buffer.data(), want, static_cast<off_t>(offset));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                spillFailed(got < 0 ? errno : EIO);
            sink({buffer.data(), static_cast<std::size_t>(got)});
            offset += static_cast<std::uint64_t>(got);
            count -= static_cast<std::uint64_t>(got);
        }
    }
    if (count == 0)
        return;
    const std::uint64_t from = offset - inFile_;
    sink(std::string_view(memory_).substr(from,
                                          std::min<std::uint64_t>(count, memory_.size() - from)));
}

void DiffSpill::writeToFile(std::string_view bytes) {
    if (fd_ < 0)
        fd_ = openSpillFile();
    while (!bytes.empty()) {
        const ssize_t put = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(inFile_));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            spillFailed(put < 0 ? errno : EIO);
        bytes.remove_prefix(static_cast<std::size_t>(put));
        inFile_ += static_cast<std::uint64_t>(put);
    }
}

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
        console_.error(messages::diffNotShown(path) + failure.error().description);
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
                       [this](std::string_view bytes) { console_.write(bytes); });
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

} // namespace wendrix::cli
