#pragma once
// A run's occurrences as a file of JSON Lines, written by one run and applied by another: the
// first line holds the start directory, every option that decides what is matched and where,
// and the program's version; each further line one occurrence (page, line, column in bytes,
// old text, new text, and the page's guard). A user may delete lines; what is left is
// applied, in the pages still as they were when the plan was written.

#include "wendrix/seam/Occurrences.h"
#include "wendrix/seam/RunRequest.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace wendrix {

// Where a plan's run starts (a real, absolute path) and what it matches: the texts and the
// options of matching and scope of the request; the others are the applying run's own.
struct PlanStart {
    std::string directory;
    RunRequest request;
};

// Hears a run's occurrences and hands each line of the plan to sink, without its LF: the
// first line at once, a page's occurrences once the page has been read through.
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

private:
    struct Page;
    Sink sink_;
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

// The plan in text, whole or not at all: a line that is not JSON or lacks a field, a plan of
// another version of the program, a page named outside the start directory (absolute, with
// "..", or a file whose real path leads out of it) refuses all of it. Blank lines are
// skipped.
std::variant<LoadedPlan, PlanRefusal> readPlan(std::string_view text);

} // namespace wendrix
