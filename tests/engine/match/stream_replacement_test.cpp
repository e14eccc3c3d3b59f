#include "RewritePassFixture.h"
#include "support/ChildProcess.h"
#include "wendrix/fs/LineStream.h"
#include "wendrix/match/AsciiCase.h"
#include "wendrix/pass/ReplaceInLine.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wendrix::testing {
namespace {

namespace fs = std::filesystem;

// The text as a line-by-line replacement makes it: the reference for the stream.
std::string replacedByLines(const std::string& text, const std::string& search,
                            const std::string& replace, bool caseSensitive) {
    MainState state;
    state.caseSensitive = caseSensitive;
    ScriptedDialogs none;
    RecordingPointers pointers;
    std::string result;
    std::size_t start = 0;
    for (;;) {
        const std::size_t lf = text.find('\n', start);
        const std::size_t end = lf == std::string::npos ? text.size() : lf;
        result += ReplaceInLine(state, none, pointers,
                                std::string_view(text).substr(start, end - start), search, replace);
        if (lf == std::string::npos)
            return result;
        result += '\n';
        start = lf + 1;
    }
}

using stream_replacement = RewritePassFixture;

// Without questions a page is searched buffer by buffer: an occurrence that a buffer's end
// cuts in two is found all the same, once, whatever its length and the case of its letters.
TEST_F(stream_replacement, finds_occurrences_across_buffer_bounds) {
    const std::vector<std::string> needles{"q", "qX", "old", "<a href=\"http://old.example/\">"};
    std::vector<std::pair<std::string, std::string>> pages; // name, bytes
    for (const bool caseSensitive : {true, false}) {
        state.caseSensitive = caseSensitive;
        for (std::size_t n = 0; n < needles.size(); ++n) {
            const std::string& needle = needles[n];
            pages.clear();
            for (std::size_t shift = 0; shift <= needle.size() + 1; ++shift) {
                // Occurrences straddle the first and the third buffer's end.
                std::string text(streamBufferSize - shift, 'a');
                text += needle + std::string(2 * streamBufferSize - needle.size(), 'b');
                text.insert(3 * streamBufferSize - shift, upperAscii(needle));
                text += "\n" + needle;
                pages.emplace_back("page" + std::to_string(shift) + ".htm", text);
            }
            pages.emplace_back("runs.htm", std::string(streamBufferSize + 1, needle[0]));
            for (const auto& [name, text] : pages)
                writeFile(site / name, text);
            state.searchText = caseSensitive ? needle : upperAscii(needle);
            state.replaceText = "<" + needle + ">";

            runPass();

            for (const auto& [name, text] : pages)
                ASSERT_TRUE(readFile(site / name) == replacedByLines(text, state.searchText,
                                                                     state.replaceText,
                                                                     caseSensitive))
                    << name << " for " << needle << (caseSensitive ? " case-sensitive" : "");
        }
    }
}

// Writes a line of blocks of block bytes, each ending in "Old", with an LF at the end.
void writeLongLine(const fs::path& path, std::size_t block, int blocks, const char* ending) {
    std::ofstream out(path, std::ios::binary);
    std::string text(block - 3, 'x');
    text += ending;
    for (int i = 0; i < blocks; ++i)
        out << text;
    out << '\n';
}

bool holdsLongLine(const fs::path& path, std::size_t block, int blocks, const char* ending) {
    std::ifstream in(path, std::ios::binary);
    std::string expected(block - 3, 'x');
    expected += ending;
    std::string got(block, '\0');
    for (int i = 0; i < blocks; ++i)
        if (!in.read(got.data(), static_cast<std::streamsize>(block)) || got != expected)
            return false;
    return in.get() == '\n' && in.get() == std::char_traits<char>::eof();
}

struct MemoryCase {
    const char* name;
    friend void PrintTo(const MemoryCase& c, std::ostream* out) { *out << c.name; }
    bool confirmEach;
    int blocks;         // of about 1 MB, all in one line
    double mostPerLine; // growth of memory allowed, in lines' lengths
};

class pass_memory : public RewritePassFixture, public ::testing::WithParamInterface<MemoryCase> {};

// Without questions a line of about 64 MB is rewritten in buffers, so the memory of the
// pass does not grow with the line; with questions it stays within twice the line. After
// the pass, nothing of it stays. Under AddressSanitizer the pass is run and checked, but its
// memory cannot be measured.
TEST_P(pass_memory, stays_within_bounds_on_a_huge_line) {
    const MemoryCase& c = GetParam();
    constexpr std::size_t block = 1'000'003; // occurrences fall at every offset of a buffer
    writeLongLine(site / "page.htm", block, c.blocks, "Old");
    state.reportWhenDone = true;
    state.confirmEach = c.confirmEach;
    const long lineKb = static_cast<long>(block * c.blocks / 1024);
    const long mostGrowthKb = static_cast<long>(c.mostPerLine * lineKb) + 4 * 1024;
    constexpr long mostLeftKb = 4 * 1024;

    // In a child, so that the peak of memory is the pass's own.
    const ChildEnd end = runInChild([&] {
        AgreeingDialogs agreeing;
        resetMemoryPeak();
        const long before = memoryKb("VmRSS");
        runPass(posixFiles, agreeing);
        if (!underAddressSanitizer && memoryKb("VmHWM") - before > mostGrowthKb)
            return 2;
        if (!underAddressSanitizer && memoryKb("VmRSS") - before > mostLeftKb)
            return 3;
        return agreeing.shown.back() == messages::passReport(c.blocks) ? 0 : 1;
    });

    ASSERT_TRUE(end.exited) << end.describe();
    EXPECT_NE(end.code, 2) << "the pass took more than " << mostGrowthKb << " kB for a line of "
                           << lineKb << " kB";
    EXPECT_NE(end.code, 3) << "more than " << mostLeftKb << " kB stayed after the pass";
    EXPECT_NE(end.code, 1) << "the report was not the one expected";
    EXPECT_TRUE(holdsLongLine(site / "page.htm", block, c.blocks, "new"));
    if (underAddressSanitizer)
        GTEST_SKIP() << "the pass's memory is not measured under AddressSanitizer, whose shadow "
                        "memory and quarantine of freed blocks count as the program's";
}

INSTANTIATE_TEST_SUITE_P(lines, pass_memory,
                         ::testing::Values(MemoryCase{"without_questions", false, 67, 0.0},
                                           MemoryCase{"with_questions", true, 16, 2.0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wendrix::testing
