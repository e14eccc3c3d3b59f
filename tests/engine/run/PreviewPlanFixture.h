#pragma once
// A preview of a small site, kept by a recorder that makes a plan of it, and the apply of
// such a plan.

#include "RewritePassFixture.h"
#include "support/BoxedRun.h"
#include "wendrix/seam/PlanMessages.h"

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace wendrix::testing {

// Keeps what a preview told, and makes a plan of it.
class PreviewRecorder : public RunSink, public OccurrenceListener {
public:
    struct Seen {
        std::string file;
        std::string encoding;
        FoundOccurrence at; // its views cleared
        std::string line;   // as shown
        std::string shownNew;
        std::string old; // page bytes
        std::string before, after;
    };

    OccurrenceListener* occurrences() override { return this; }
    using RunSink::pageBegins; // by index; the one below is the listener's
    void pageBegins(const std::string&, const std::string& file,
                    const std::string& encoding) override {
        file_ = file;
        encoding_ = encoding;
        plan.pages[file];
    }
    void occurrence(const FoundOccurrence& occurrence) override {
        Seen seen{file_,
                  encoding_,
                  occurrence,
                  std::string(occurrence.shownLine),
                  std::string(occurrence.shownNew),
                  std::string(occurrence.oldText),
                  std::string(occurrence.before),
                  std::string(occurrence.after)};
        seen.at.lineText = seen.at.oldText = seen.at.newText = seen.at.shownLine =
            seen.at.shownNew = seen.at.before = seen.at.after = {};
        found.push_back(seen);
        plan.pages[file_].picked.push_back(occurrence.number);
    }
    void pageEnds(const PageGuard& guard) override { plan.pages[file_].guard = guard; }
    // With ownPages, each page worked beside others is told to a recorder of its own.
    std::unique_ptr<OccurrenceListener> forOnePage() override {
        return ownPages ? std::make_unique<PreviewRecorder>() : nullptr;
    }
    void adopt(std::unique_ptr<OccurrenceListener> page) override {
        const auto& own = static_cast<const PreviewRecorder&>(*page);
        found.insert(found.end(), own.found.begin(), own.found.end());
        plan.pages.insert(own.plan.pages.begin(), own.plan.pages.end());
    }
    bool ownPages = false;

    // The plan with only the occurrences keep says yes to.
    RunPlan keeping(const std::function<bool(const Seen&)>& keep) const {
        RunPlan kept = plan;
        for (auto& [file, choice] : kept.pages)
            choice.picked.clear();
        for (const Seen& seen : found)
            if (keep(seen))
                kept.pages[seen.file].picked.push_back(seen.at.number);
        return kept;
    }

    std::vector<Seen> found;
    RunPlan plan;

private:
    std::string file_;
    std::string encoding_;
};

class PreviewPlanFixture : public RewritePassFixture {
protected:
    PreviewPlanFixture() {
        writeFile(site / "a.htm", "OLD and old\r\nnone\nx OLD\n");
        writeFile(site / "b.htm", "old");
        writeFile(site / "latin.htm", "<meta charset=\"windows-1252\">caf\xE9 OLD\n");
        writeFile(site / "plain.htm", "nothing here\n");
    }

    void preview() {
        state.dryRun = true;
        BoxedRun boxed(dialogs, pointers, recorder, posixFiles);
        RunContext& run = boxed.run;
        RunFrom(state, run, site.str());
        state.dryRun = false;
    }

    void apply(const RunPlan& plan) { apply(plan, dialogs); }
    void apply(const RunPlan& plan, Dialogs& answering) {
        BoxedRun boxed(answering, pointers, observer, posixFiles);
        RunContext& run = boxed.run;
        run.plan = &plan;
        RunFrom(state, run, site.str());
        totals = run.totals;
    }

    PreviewRecorder recorder;
};

} // namespace wendrix::testing
