#pragma once
// A run's occurrences as a file of JSON Lines, written by one run and applied by another: the
// first line holds the start directory, every option that decides what is matched and where,
// and the program's version; each further line one occurrence (page, line, column in bytes,
// old text, new text, the text on each side for its reader, and the page's guard). A user may
// delete lines and edit new texts; what is left is applied as it says, in the pages still as
// they were when the plan was written.

#include "wendrix/seam/Occurrences.h"
#include "wendrix/seam/RunRequest.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace wendrix {

// The longest line of a plan, without its LF: room for an occurrence's old and new texts of up
// to planTextMost bytes each however their bytes are written (six bytes for one at worst, as
// "\u0001"), and for its page's name and guard. A longer line is neither written nor read:
// reading one costs several times its size.
inline constexpr std::size_t planTextMost = std::size_t{5} << 20;
inline constexpr std::size_t planLineMost = 2 * 6 * planTextMost + (std::size_t{4} << 20);
inline constexpr std::size_t planLineMostMiB = planLineMost >> 20; // as messages say it

// Where a plan's run starts (a real, absolute path) and what it matches: the texts and the
// options of matching and scope of the request; the others are the applying run's own.
struct PlanStart {
    std::string directory;
    RunRequest request;
};

// Hears a run's occurrences and hands each line of the plan to sink, without its LF: the
// first line at once, a page's occurrences once the page has been read through. A line that
// would be longer than planLineMost is not handed over, nor is anything after it: the plan
// is refused instead.
class PlanWriter : public OccurrenceListener {
public:
    using Sink = std::function<void(std::string_view line)>;
    PlanWriter(const PlanStart& start, Sink sink);
    ~PlanWriter() override;

    void pageBegins(const std::string& path, const std::string& file,
                    const std::string& encoding) override;
    void occurrence(const FoundOccurrence& occurrence) override;
    void pageEnds(const PageGuard& guard) override;

    std::int64_t occurrences() const { return occurrences_; }
    // Why the plan cannot be written whole; empty while it can.
    const std::string& refusal() const { return refusal_; }

private:
    struct Page;
    // Whether line went to the sink.
    bool hand(const std::string& line, const std::function<std::string()>& tooLong);

    Sink sink_;
    std::string refusal_;
    std::unique_ptr<Page> page_; // the page being read
    std::int64_t occurrences_ = 0;
};

struct LoadedPlan {
    PlanStart start;
    RunPlan plan;
};

// Why a plan is refused, and the line (from 1) that shows it.
struct PlanRefusal {
    std::int64_t line = 0;
    std::string reason;
};

// A plan read as it comes, piece by piece, whole or not at all: a line that is not JSON or
// lacks a field, a first line with a value wendrix-cli's options refuse, a plan of another
// version of the program, a page named outside the start directory (absolute, with "..", or a
// file whose real path leads out of it) refuses all of it, and so does a line longer than
// planLineMost, of which no more than that is kept. Blank lines are skipped.
class PlanReader {
public:
    PlanReader();
    ~PlanReader();
    PlanReader(const PlanReader&) = delete;
    PlanReader& operator=(const PlanReader&) = delete;

    // The next bytes of the plan; false once it is refused, when the rest need not be read.
    bool take(std::string_view piece);
    // The plan, or why it is refused, once every piece has been taken.
    std::variant<LoadedPlan, PlanRefusal> finish();

private:
    struct Reading;
    void endLine(std::string_view line);

    std::unique_ptr<Reading> reading_;
};

// The plan in text, taken in one piece.
std::variant<LoadedPlan, PlanRefusal> readPlan(std::string_view text);

} // namespace wendrix
