#pragma once

#include "RewritePassFixture.h"

#include "wendrix/walk/SubdirectoryRun.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace wendrix::testing {

// A rewrite pass's setting with the sub-directory option on: site holds the test's tree.
class SubdirectoryRunFixture : public RewritePassFixture {
protected:
    SubdirectoryRunFixture() { state.includeSubdirectories = true; }

    // Queues the answer to the depth prompt, the first question of every run.
    void answerDepth(std::optional<std::string> typed) {
        dialogs.expectInput(messages::depthPrompt(), messages::depthDefaultAnswer,
                            std::move(typed));
    }

    // "&Action" from directory with the walk's directory list capped at cap, so that a small
    // tree meets the cap as one of 32,000 directories meets the real one.
    void runActionCappedAt(std::int64_t cap, const std::filesystem::path& directory) {
        withRun(posixFiles, dialogs, [&](RunContext& run) {
            run.directoryCap = cap;
            RunAction(state, run, directory.string());
        });
    }

    // The directory list as paths relative to site.
    std::vector<std::string> listedInSite() const {
        std::vector<std::string> relative;
        for (const std::string& entry : state.directoryList)
            relative.push_back(
                std::filesystem::path(entry).lexically_relative(site.path()).string());
        return relative;
    }
};

} // namespace wendrix::testing
