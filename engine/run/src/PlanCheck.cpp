#include "PlanCheck.h"

#include "wendrix/encoding/PageEncoding.h"
#include "wendrix/seam/PlanMessages.h"

#include <algorithm>
#include <set>
#include <string>

namespace wendrix {

namespace {

bool holdsLineEnd(const std::string& text) {
    return text.find_first_of("\n\r") != std::string::npos;
}

// Hears a preview of the plan's pages and keeps the first line of the plan, in its order,
// that a page whose bytes are still the plan's says otherwise than.
class PlanTextCheck : public RunSink, public OccurrenceListener {
public:
    PlanTextCheck(const RunPlan& plan, RunSink& outer) : plan_(plan), outer_(outer) {}

    bool stopRequested() override { return outer_.stopRequested(); }
    OccurrenceListener* occurrences() override { return this; }
    using RunSink::pageBegins; // by index; the one below is the listener's

    void pageBegins(const std::string&, const std::string& file,
                    const std::string& encoding) override {
        const PageChoice* choice = plan_.find(file);
        choice_ = choice && !choice->planned.empty() ? choice : nullptr;
        found_.clear();
        met_.clear();
        const std::string name = encoding.empty() ? std::string(utf8Encoding().name) : encoding;
        if (choice_ && name != choice_->encoding)
            differs(firstLine(), messages::planEncodingDiffers(name, choice_->encoding));
    }

    void occurrence(const FoundOccurrence& occurrence) override {
        const PlannedOccurrence* planned =
            choice_ ? choice_->plannedAt(occurrence.number) : nullptr;
        if (!planned)
            return;
        met_.insert(occurrence.number);
        if (occurrence.oldText != planned->oldText)
            differs(planned->planLine, messages::planOldDiffers());
        else if (occurrence.line != planned->line || occurrence.column != planned->column)
            differs(planned->planLine,
                    messages::planPlaceDiffers(occurrence.line, occurrence.column));
        if (planned->newText != occurrence.newText && holdsLineEnd(planned->newText))
            differs(planned->planLine, messages::planNewLineEnd());
    }

    void pageEnds(const PageGuard& guard) override {
        if (!choice_ || guard.hash != choice_->guard.hash)
            return; // changed since the plan: the run leaves it alone
        for (const auto& [number, planned] : choice_->planned)
            if (!met_.contains(number))
                differs(planned.planLine, messages::planNoOccurrence(number));
        for (PlanRefusal& found : found_)
            if (!refusal_ || found.line < refusal_->line)
                refusal_ = std::move(found);
        choice_ = nullptr;
    }

    const std::optional<PlanRefusal>& refusal() const { return refusal_; }

private:
    void differs(std::int64_t line, std::string reason) {
        found_.push_back({line, std::move(reason)});
    }
    std::int64_t firstLine() const {
        return std::min_element(choice_->planned.begin(), choice_->planned.end(),
                                [](const auto& a, const auto& b) {
                                    return a.second.planLine < b.second.planLine;
                                })
            ->second.planLine;
    }

    const RunPlan& plan_;
    RunSink& outer_;
    const PageChoice* choice_ = nullptr; // of the page at work, where it has planned texts
    std::vector<PlanRefusal> found_;     // in the page at work, kept if its bytes are the plan's
    std::set<std::int64_t> met_;         // the planned occurrences the page holds
    std::optional<PlanRefusal> refusal_;
};

} // namespace

std::optional<PlanRefusal> planTextsRefusal(const PreparedRun& run,
                                            const std::vector<RunTarget>& targets,
                                            RunServices& services, const RunPlan& plan) {
    PlanTextCheck check(plan, services.sink);
    RunServices checking{services.questions, check,           services.files,
                         services.pointer,   services.prompt, services.pruneElsewhere};
    for (const RunTarget& target : targets)
        run.preview(target, checking, &plan);
    return check.refusal();
}

} // namespace wendrix
