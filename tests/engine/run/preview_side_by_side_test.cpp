// A preview and an apply with pages worked side by side: ThreadSanitizer watches them (the
// "threads" label).
#include "PreviewPlanFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wendrix::testing {
namespace {

using preview_plan = PreviewPlanFixture;

TEST_F(preview_plan, apply_goes_the_same_way_side_by_side) {
    for (int i = 0; i < 12; ++i)
        writeFile(site / ("p" + std::to_string(i) + ".htm"), "OLD OLD OLD\n");
    preview();
    const RunPlan plan =
        recorder.keeping([](const PreviewRecorder::Seen& seen) { return seen.at.number != 1; });
    state.threads = 4;
    apply(plan);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(readFile(site / ("p" + std::to_string(i) + ".htm")), "new OLD new\n") << i;
    EXPECT_EQ(readFile(site / "a.htm"), "new and old\r\nnone\nx new\n");
}

// Pages worked side by side keep what they tell till their turn, or tell it to a listener
// of their own handed back then: the preview hears the same occurrences, texts and guards,
// in page order, as one page at a time.
TEST_F(preview_plan, preview_tells_the_same_side_by_side) {
    for (int i = 0; i < 12; ++i)
        writeFile(site / ("p" + std::to_string(i) + ".htm"),
                  std::string(static_cast<std::size_t>(i), 'x') + " OLD old\nOLD\n\nold " +
                      std::to_string(i) + "\n");
    const auto heard = [&](std::size_t threads, bool ownPages) {
        state.threads = threads;
        recorder = PreviewRecorder{};
        recorder.ownPages = ownPages;
        preview();
        std::vector<std::string> told;
        for (const PreviewRecorder::Seen& seen : recorder.found)
            told.push_back(seen.file + ":" + std::to_string(seen.at.number) + ":" +
                           std::to_string(seen.at.line) + ":" + std::to_string(seen.at.column) +
                           ":" + seen.line + ":" + std::to_string(seen.at.shownColumn) + ":" +
                           seen.old + ":" + seen.shownNew + ":" + seen.encoding);
        for (const auto& [file, choice] : recorder.plan.pages)
            told.push_back(file + " " + choice.guard.hash + " " +
                           std::to_string(choice.guard.size));
        return told;
    };
    const std::vector<std::string> alone = heard(1, false);
    ASSERT_EQ(alone.size(), 5u + 12u * 4u + 16u);
    EXPECT_EQ(heard(4, false), alone) << "told in page order";
    EXPECT_EQ(heard(4, true), alone) << "told to a listener of each page's own";
}

} // namespace
} // namespace wendrix::testing
