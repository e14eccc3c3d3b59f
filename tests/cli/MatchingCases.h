#pragma once
// The options of matching that a plan and --json's summary name, and how they name them: how
// the texts were taken and where their matches counted. Each case's run moves the address of
// movedLink.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace wendrix::testing {

inline const char* const movedLink = "<a href=\"http://old.example/blog/\">\n";

struct MatchingCase {
    std::vector<std::string> options;
    const char* mode;
    bool linksOnly;
    bool inScripts;

    // The arguments of the case's run over site, after those of the test's own.
    std::vector<std::string> args(std::vector<std::string> before, const std::string& site) const {
        before.insert(before.end(), options.begin(), options.end());
        before.insert(before.end(),
                      {"http://old.example/blog/", "https://new.example/news/", site});
        return before;
    }
    void expectNamedIn(const nlohmann::json& object) const {
        EXPECT_EQ(object["mode"], mode) << options.back();
        EXPECT_EQ(object["links_only"], linksOnly) << options.back();
        EXPECT_EQ(object["in_scripts"], inScripts) << options.back();
    }
};

inline const std::vector<MatchingCase> matchingCases{
    {{"-c"}, "literal", false, false},
    {{"-E"}, "regex", false, false},
    {{"--address"}, "address", false, false},
    {{"--links-only"}, "literal", true, false},
    {{"--address", "--links-only", "--in-scripts"}, "address", true, true},
};

} // namespace wendrix::testing
