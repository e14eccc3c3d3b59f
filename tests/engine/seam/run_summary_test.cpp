// The summary a run over many directories ends with, and the errors the user quieted in it.
#include "wendrix/seam/Messages.h"

#include <gtest/gtest.h>
#include <string>

namespace wendrix::testing {
namespace {

TEST(run_summary, lists_the_first_errors_not_shown_and_counts_the_rest) {
    messages::RunSummary run{3, 2, 4, 25, 1.26, {}};
    for (int i = 0; i < 25; ++i)
        run.unshownErrors.push_back("error " + std::to_string(i));
    const std::string text = messages::runSummary(run);
    EXPECT_TRUE(text.starts_with("3 replacements in 2 pages, 4 directories\r"
                                 "25 pages or directories left alone, each with its reason\r"
                                 "Time taken: 1.3 s\r\rErrors not shown:\rerror 0\r"))
        << text;
    EXPECT_NE(text.find("\rerror 19\r5 more"), std::string::npos) << text;
    EXPECT_EQ(text.find("error 20"), std::string::npos);
}

} // namespace
} // namespace wendrix::testing
