#include "wendrix/pass/StreamFilter.h"

#include "wendrix/encoding/EncodingSniffing.h"
#include "wendrix/encoding/Utf8Validator.h"
#include "wendrix/fs/LineStream.h"
#include "wendrix/fs/ScopedFiles.h"
#include "wendrix/match/Matcher.h"
#include "wendrix/match/ReplacementSink.h"
#include "wendrix/match/StreamReplacer.h"
#include "wendrix/pass/LineReplacer.h"
#include "wendrix/pass/PassMemory.h"
#include "wendrix/pass/RewriteFiles.h"
#include "wendrix/seam/Messages.h"
#include "wendrix/seam/RunError.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace wendrix {

namespace {

// Reads until buffer is full or the input ends; the bytes read.
std::size_t readFull(FileOps& files, const FilterEnds& ends, char* buffer, std::size_t size) {
    std::size_t have = 0;
    while (have < size) {
        std::error_code ec;
        const std::ptrdiff_t got = files.read(ends.in, buffer + have, size - have, ec);
        if (got < 0)
            throw RunFailure(runErrorFrom(ec, ends.name));
        if (got == 0)
            break;
        have += static_cast<std::size_t>(got);
    }
    return have;
}

// The replaced stream, written out a buffer at a time; it counts the lines that went out, so
// that a failure can say where the output stops.
class FilterOutput final : public ReplacementSink {
public:
    FilterOutput(FileOps& files, int out) : files_(files), out_(out) {
        buffer_.reserve(streamBufferSize);
    }
    void unchanged(std::string_view bytes) override { write(bytes); }
    void changed(std::string_view bytes) override { write(bytes); }
    void flush() {
        std::error_code ec;
        if (!buffer_.empty() && !send(buffer_, ec))
            throw RunFailure(runErrorFrom(ec));
        buffer_.clear();
    }
    // After a failure: what was made goes out, unless the output itself failed (a part of the
    // buffer may be out: sent again, it would be there twice). The first line that may not be
    // whole there, or nothing when the output was never written.
    std::optional<std::int64_t> cut() {
        std::error_code ignored;
        if (!buffer_.empty() && !broken_)
            send(buffer_, ignored);
        buffer_.clear();
        return sending_ ? std::optional(sentLines_ + 1) : std::nullopt;
    }

private:
    void write(std::string_view bytes) {
        if (buffer_.size() + bytes.size() > streamBufferSize)
            flush();
        if (bytes.size() >= streamBufferSize) {
            std::error_code ec;
            if (!send(bytes, ec))
                throw RunFailure(runErrorFrom(ec));
            return;
        }
        buffer_.append(bytes);
    }
    bool send(std::string_view bytes, std::error_code& ec) {
        sending_ = true;
        if (!files_.writeAll(out_, bytes.data(), bytes.size(), ec)) {
            broken_ = true;
            return false;
        }
        sentLines_ += std::count(bytes.begin(), bytes.end(), '\n');
        return true;
    }

    FileOps& files_;
    const int out_;
    std::string buffer_;
    bool sending_ = false;       // some of the output may be out
    bool broken_ = false;        // a write failed
    std::int64_t sentLines_ = 0; // the LFs that are surely out
};

// The whole input kept in a file without a name in TEMP, for a decision that needs all of
// it: a filter stopped while it copies, even by SIGKILL, leaves nothing there.
class SpilledInput {
public:
    SpilledInput(FileOps& files, const FilterEnds& ends, std::string_view head,
                 std::vector<char>& buffer)
        : spill_(files, OpenedDirectory(files, temporaryDirectory())) {
        keep(head);
        while (const std::size_t got = readFull(files, ends, buffer.data(), buffer.size()))
            keep({buffer.data(), got});
        spill_.rewind();
    }

    int fd() const { return spill_.fd(); }
    bool utf8() const { return validator_.finish(); }

private:
    void keep(std::string_view bytes) {
        if (validator_.valid())
            validator_.feed(bytes);
        spill_.write(bytes.data(), bytes.size());
    }

    UnnamedFile spill_;
    Utf8Validator validator_;
};

} // namespace

std::int64_t FilterStream(const RunRequest& state, RunContext& run, const FilterEnds& ends) {
    FileOps& files = run.files;
    RunMatchers& matchers = passMemoryOf(run).matchers(state);
    std::vector<char> buffer(streamBufferSize);
    std::string head(prescanLength, '\0');
    head.resize(readFull(files, ends, head.data(), head.size()));
    std::optional<SpilledInput> spilled;
    const Matcher& matcher = matchers.forStream(
        head, state.how.confirmEach,
        [&] {
            spilled.emplace(files, ends, head, buffer);
            return spilled->utf8();
        },
        ends.name);
    const int source = spilled ? spilled->fd() : ends.in;
    const std::string_view before = spilled ? std::string_view() : std::string_view(head);

    std::vector<char> folded;
    PageMatcher bound(matcher, folded, ends.name, run.matchBudget.value_or(pageMatchBudget));
    FilterOutput out(files, ends.out);
    std::int64_t replacements = 0;
    try {
        if (matcher.streams() && !state.how.confirmEach) {
            StreamReplacer replacer(files, buffer);
            replacements =
                replacer.run(source, ends.name, bound, out, state.match.maxReplacements, before);
        } else {
            LineReplacer replacer(state, run.prompt, run.questions, run.pointer, bound, {},
                                  ends.name);
            LineReader reader(files, source, ends.name, buffer);
            reader.forEach(
                false,
                [&](std::string_view text, bool endsWithLf) {
                    replacer.replace(text, endsWithLf, [&](std::string_view piece, bool replaced) {
                        replaced ? out.changed(piece) : out.unchanged(piece);
                    });
                    if (endsWithLf)
                        out.unchanged("\n");
                },
                before);
            replacements = replacer.replacements();
        }
        out.flush();
    } catch (const RunFailure& failure) {
        // A page's failure leaves the page as it was; a filter's leaves a cut output, which
        // its message must say, with the line where the cut is.
        RunError error = failure.error();
        if (const auto* limit = dynamic_cast<const MatchLimitFailure*>(&failure))
            error.description = ends.name + ": " + limit->inInput();
        if (const std::optional<std::int64_t> incompleteAt = out.cut())
            throw FilterCut(std::move(error), *incompleteAt);
        throw RunFailure(std::move(error));
    }
    run.totals.replacements += replacements;
    return replacements;
}

} // namespace wendrix
