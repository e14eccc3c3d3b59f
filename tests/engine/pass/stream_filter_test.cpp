// A filter whose input must wait whole in TEMP reads back only the file it wrote there,
// though another user who may write TEMP gives its name to another file meanwhile.
#include "RewritePassFixture.h"
#include "support/FaultyFileOps.h"
#include "wendrix/pass/StreamFilter.h"
#include "wendrix/seam/RunError.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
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
};

TEST_F(stream_filter, reads_back_only_the_input_it_kept) {
    const std::string input = "caf\xE9 caf\xE9\n"; // windows-1252, decided on all of it
    FaultyFileOps files;
    EXPECT_EQ(filter(files, input), "bar bar\n");

    FaultyFileOps swapping;
    swapping.before = [&](const SeamCall& call) {
        if (call.call != Call::OpenForReading || !call.name.starts_with(".wendrix-input-"))
            return;
        const std::filesystem::path kept = temp / call.name;
        std::filesystem::remove(kept);
        writeFile(kept, "forged caf\xE9\n");
    };
    const std::string swapped = filter(swapping, input);
    EXPECT_EQ(swapped.find("forged"), std::string::npos) << swapped;
    EXPECT_NE(swapped.find(".wendrix-input-"), std::string::npos) << swapped;
}

} // namespace
} // namespace wendrix::testing
