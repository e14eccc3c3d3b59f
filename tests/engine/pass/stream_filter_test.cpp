// A filter whose input must wait whole in TEMP keeps it in a file without a name, so that
// nothing is left there however the filter ends; and a filter that fails once its output has
// begun says where that output stops.
#include "RewritePassFixture.h"
#include "support/FaultyFileOps.h"
#include "wendrix/fs/LineStream.h"
#include "wendrix/pass/StreamFilter.h"
#include "wendrix/seam/RunError.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace wendrix::testing {
namespace {

class stream_filter : public RewritePassFixture {
protected:
    stream_filter() {
        ::setenv("TEMP", temp.str().c_str(), 1);
        state.searchText = "caf\xC3\xA9"; // not ASCII: the undeclared stream's encoding matters
        state.replaceText = "bar";
        state.caseSensitive = true;
    }
    ~stream_filter() override { ::unsetenv("TEMP"); }

    // The filtered bytes of input, or the failure's message.
    std::string filter(FileOps& files, const std::string& input) {
        const std::filesystem::path in = site / "in", out = site / "out";
        writeFile(in, input);
        const int inFd = ::open(in.c_str(), O_RDONLY | O_CLOEXEC);
        const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        std::string result;
        try {
            withRun(files, dialogs, [&](RunContext& run) {
                run.matchBudget = matchBudget;
                FilterStream(state, run, {inFd, outFd, "standard input"});
            });
            result = readFile(out);
        } catch (const RunFailure& failure) {
            result = failure.error().message();
        }
        ::close(inFd);
        ::close(outFd);
        return result;
    }

    std::optional<std::uint64_t> matchBudget; // none: a run's own
};

// TEMP is looked at on every read of the input and every write of its copy: the copy never
// has a name there that a filter killed meanwhile would leave behind.
TEST_F(stream_filter, keeps_its_input_under_no_name_while_it_copies_it) {
    std::string input, expected;
    while (input.size() < 3 * streamBufferSize) { // read in several buffers
        input += "caf\xE9 caf\xE9\n";             // windows-1252, decided on all of it
        expected += "bar bar\n";
    }
    FaultyFileOps files;
    std::size_t looks = 0;
    std::vector<std::string> named;
    files.before = [&](const SeamCall& call) {
        if (call.call != Call::Read && call.call != Call::Write)
            return;
        ++looks;
        for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
            named.push_back(entry.path().filename().string());
    };
    EXPECT_EQ(filter(files, input), expected);
    EXPECT_GT(looks, 4u) << "the input was not copied a buffer at a time";
    EXPECT_TRUE(named.empty()) << named.size() << " looks found " << named.front();
    EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
}

TEST_F(stream_filter, a_copy_that_cannot_be_made_names_temp) {
    FaultyFileOps files(Call::CreateUnnamed, ENOSPC, [](const SeamCall&) { return true; });
    EXPECT_EQ(filter(files, "caf\xE9\n"), "61 Disk full: " + temp.str());
}

// The budget of PCRE2's steps holds for the input as a whole, as for a page, and says so in
// the words of an input.
TEST_F(stream_filter, the_match_budget_holds_for_the_whole_input) {
    state.regex = true;
    state.searchText = "(a+)+$";
    state.replaceText = "x";
    std::string input;
    for (int i = 0; i < 40; ++i)
        input += std::string(18, 'a') + "b\n";
    matchBudget = 2'000'000;
    EXPECT_TRUE(filter(posixFiles, input)
                    .starts_with("standard input: the search pattern needs too much work on the "
                                 "input as a whole, which ran out on line "))
        << filter(posixFiles, input);
    matchBudget.reset();
    EXPECT_EQ(filter(posixFiles, input), input);
}

// The output fails after its first buffer: the failure says the line where what went out
// stops being whole, and nothing is written after it.
TEST_F(stream_filter, a_late_failure_tells_where_the_output_stops) {
    std::string input, expected;
    for (int line = 1; input.size() < 3 * streamBufferSize; ++line) {
        input += "line " + std::to_string(line) + " caf\xC3\xA9\n";
        expected += "line " + std::to_string(line) + " bar\n";
    }
    FaultyFileOps files;
    int writes = 0;
    files.fail(Call::Write, ENOSPC,
               [&](const SeamCall& c) { return c.name.empty() && ++writes == 2; });
    const std::filesystem::path in = site / "in", out = site / "out";
    writeFile(in, input);
    const int inFd = ::open(in.c_str(), O_RDONLY | O_CLOEXEC);
    const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    std::optional<std::int64_t> incompleteAt;
    try {
        withRun(files, dialogs, [&](RunContext& run) {
            FilterStream(state, run, {inFd, outFd, "standard input"});
        });
    } catch (const FilterCut& cut) {
        incompleteAt = cut.line();
        EXPECT_EQ(cut.error().message(), "61 Disk full");
    }
    ::close(inFd);
    ::close(outFd);
    const std::string written = readFile(out);
    ASSERT_TRUE(incompleteAt) << "the failure did not say where the output stops";
    EXPECT_EQ(*incompleteAt, std::count(written.begin(), written.end(), '\n') + 1);
    EXPECT_GT(*incompleteAt, 1);
    EXPECT_LT(written.size(), expected.size());
    EXPECT_EQ(expected.substr(0, written.size()), written);
}

} // namespace
} // namespace wendrix::testing
