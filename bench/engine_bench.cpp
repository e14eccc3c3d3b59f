#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"
#include "wendrix/fs/PosixFileOps.h"
#include "wendrix/match/AsciiCase.h"
#include "wendrix/match/Matcher.h"
#include "wendrix/match/RunSearch.h"
#include "wendrix/pass/ReplaceInLine.h"
#include "wendrix/pass/RewriteFiles.h"
#include "wendrix/redirects/RedirectMap.h"
#include "wendrix/seam/MainState.h"
#include "wendrix/seam/Questions.h"
#include "wendrix/seam/RunContext.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace wendrix;

class SilentDialogs : public Dialogs, public Questions {
public:
    Reply ask(const Question& question) override { return askInBoxes(*this, question); }
    Answer messageBox(const std::string&, Buttons) override { return Answer::Ok; }
    std::optional<std::string> inputBox(const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

class NoPointers : public MousePointers {
public:
    void setScreenPointer(Pointer) override {}
    void setWindowPointer(Pointer) override {}
};

const std::string plain = "<p>Lorem ipsum dolor sit amet, <a href=\"x.htm\">link</a> done.";
// The tool's typical job: a quoted web address. A short word is the slow case of a search.
const std::string address = "\"http://www.old.example.org/~someone/\"";
const std::string word = "old";

// Lines of page text with the search text in every tenth line.
std::string pageText(std::size_t bytes, const std::string& searched) {
    const std::string marked = "<p>See <a href=" + searched + ">this</a> now.";
    std::string text;
    text.reserve(bytes + plain.size());
    for (int line = 0; text.size() < bytes; ++line)
        text.append(line % 10 == 9 ? marked : plain).append("\r\n");
    return text;
}

const std::string& searchedFor(const benchmark::State& bench) {
    return bench.range(1) != 0 ? address : word;
}

MainState stateFor(const benchmark::State& bench) {
    MainState state;
    state.caseSensitive = bench.range(0) != 0;
    state.searchText = searchedFor(bench);  // as typed: the engine folds it when case is ignored
    state.replaceText = searchedFor(bench); // the same again, so that every run has the same work
    return state;
}

// 10 MB in one line with 100 000 occurrences.
void BM_long_line(benchmark::State& bench) {
    constexpr std::int64_t occurrences = 100'000;
    constexpr std::size_t fill = 97; // 100 bytes an occurrence: 10 MB in all
    // Page text between the occurrences; every other one in lower case.
    std::string text;
    while (text.size() < 2 * fill)
        text += plain;
    std::string line;
    for (std::int64_t i = 0; i < occurrences; ++i)
        line.append(text, static_cast<std::size_t>(i * 7) % fill, fill)
            .append(i % 2 ? searchedFor(bench) : upperAscii(searchedFor(bench)));
    MainState state = stateFor(bench);
    state.replaceText = "new text";
    SilentDialogs dialogs;
    NoPointers pointers;
    for (auto _ : bench) {
        state.changeCount = 0;
        benchmark::DoNotOptimize(
            ReplaceInLine(state, dialogs, pointers, line, state.searchText, state.replaceText));
    }
    if (state.changeCount != (state.caseSensitive ? occurrences / 2 : occurrences))
        bench.SkipWithError("unexpected number of replacements");
    bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations() * line.size()));
}
BENCHMARK(BM_long_line)
    ->ArgNames({"case_sensitive", "address"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The real file operations, without the flushes to disk when asked: the difference is
// what durability costs a pass.
class BenchFileOps : public PosixFileOps {
public:
    explicit BenchFileOps(bool flushes) : flushes_(flushes) {}
    bool syncFileSystem(int fd, std::error_code& ec) override {
        return !flushes_ || PosixFileOps::syncFileSystem(fd, ec);
    }
    bool syncDirectory(int dirFd, std::error_code& ec) override {
        return !flushes_ || PosixFileOps::syncDirectory(dirFd, ec);
    }
    bool syncData(int fd, std::error_code& ec) override {
        return !flushes_ || PosixFileOps::syncData(fd, ec);
    }
    bool startWriteback(int fd, std::uint64_t offset, std::uint64_t size,
                        std::error_code& ec) override {
        return !flushes_ || PosixFileOps::startWriteback(fd, offset, size, ec);
    }

private:
    bool flushes_;
};

// A site directory and a TEMP of its own, rewritten by whole passes; the benchmark's
// third argument says whether the pass flushes its copies.
class PassBench {
public:
    explicit PassBench(const benchmark::State& bench)
        : state_(stateFor(bench)), files_(bench.range(2) != 0) {}

    MainState& state() { return state_; }
    void addPage(const std::string& name, const std::string& text) {
        wendrix::testing::writeFile(site_ / name, text);
    }
    void runPass() {
        RunContext run(dialogs_, pointers_, observer_, files_);
        RewriteFiles(state_, run, site_.str());
    }

private:
    wendrix::testing::TempDir site_;
    wendrix::testing::TempDir temp_;
    wendrix::testing::ScopedEnvironment tempVariable_{"TEMP", temp_.str()};
    MainState state_;
    SilentDialogs dialogs_;
    NoPointers pointers_;
    RunSink observer_; // hears nothing: the fast path
    BenchFileOps files_;
};

void BM_big_file_pass(benchmark::State& bench) {
    constexpr std::size_t fileBytes = 256u << 20;
    PassBench pass(bench);
    pass.addPage("big.htm", pageText(fileBytes, searchedFor(bench)));
    for (auto _ : bench)
        pass.runPass();
    bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations() * fileBytes));
}
BENCHMARK(BM_big_file_pass)
    ->ArgNames({"case_sensitive", "address", "flushed"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_small_files_pass(benchmark::State& bench) {
    constexpr int fileCount = 1000;
    PassBench pass(bench);
    const std::string page = pageText(4096, address);
    for (int i = 0; i < fileCount; ++i)
        pass.addPage("page" + std::to_string(i) + ".htm", page);
    for (auto _ : bench)
        pass.runPass();
    bench.SetItemsProcessed(bench.iterations() * fileCount);
}
BENCHMARK(BM_small_files_pass)
    ->ArgNames({"case_sensitive", "address", "flushed"})
    ->ArgsProduct({{0}, {1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The site move of a pattern with groups over the big page: line by line, through PCRE2.
void BM_pattern_pass(benchmark::State& bench) {
    constexpr std::size_t fileBytes = 256u << 20;
    PassBench pass(bench);
    pass.state().regex = true;
    pass.state().searchText = "\"http://www\\.(old)\\.example\\.org/~([a-z]+)/\"";
    pass.state().replaceText = "\"http://www.$1.example.org/~$2/\""; // the same bytes again
    pass.addPage("big.htm", pageText(fileBytes, address));
    for (auto _ : bench)
        pass.runPass();
    bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations() * fileBytes));
}
BENCHMARK(BM_pattern_pass)
    ->ArgNames({"case_sensitive", "address", "flushed"})
    ->ArgsProduct({{0, 1}, {1}, {0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The site move in address mode over the big page, the address written as itself again: every
// line is read for its hosts, and each found one outwards for its forms.
void BM_address_pass(benchmark::State& bench) {
    constexpr std::size_t fileBytes = 256u << 20;
    PassBench pass(bench);
    pass.state().address = true;
    pass.state().searchText = "http://www.old.example.org/~someone/";
    pass.state().replaceText = "http://www.old.example.org/~someone/";
    pass.addPage("big.htm", pageText(fileBytes, address));
    for (auto _ : bench)
        pass.runPass();
    bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations() * fileBytes));
}
BENCHMARK(BM_address_pass)
    ->ArgNames({"case_sensitive", "address", "flushed"})
    ->ArgsProduct({{0}, {1}, {0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A redirect map of range(3) literal pairs over small pages, the pages' own address among them:
// the automaton's cost should hardly grow with the pairs.
void BM_pairs_pass(benchmark::State& bench) {
    constexpr int fileCount = 1000;
    PassBench pass(bench);
    std::string pairs;
    for (std::int64_t i = 1; i < bench.range(3); ++i)
        pairs += "\"http://www.old.example.org/~p" + std::to_string(i) + "/\"\tx\n";
    pairs += address + "\t" + address + "\n";
    pass.state().pairs = PairsText{"bench", pairs};
    const std::string page = pageText(4096, address);
    for (int i = 0; i < fileCount; ++i)
        pass.addPage("page" + std::to_string(i) + ".htm", page);
    for (auto _ : bench)
        pass.runPass();
    bench.SetItemsProcessed(bench.iterations() * fileCount);
}
BENCHMARK(BM_pairs_pass)
    ->ArgNames({"case_sensitive", "address", "flushed", "pairs"})
    ->ArgsProduct({{0}, {1}, {0}, {10, 100, 500, 5000}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A minified page: range(0) links in one line, each the address of one of a redirect map's
// 1,000 pattern pairs (short ones: PCRE2 refuses an alternation of 1,000 whole addresses). The
// line's matches should cost its length, not its square.
void BM_pattern_pairs_long_line(benchmark::State& bench) {
    constexpr std::int64_t pairCount = 1000;
    RunRequest request;
    request.match.regex = true;
    std::string pairs;
    for (std::int64_t i = 0; i < pairCount; ++i)
        pairs += "\"/old/p" + std::to_string(i) + "\\.htm\"\t\"/new/$0\"\n";
    request.match.pairs = PairsText{"bench", pairs};
    const RunSearch search(request);
    const Matcher matcher(search, std::nullopt);
    std::vector<char> scratch;
    PageMatcher page(matcher, scratch);
    std::string line;
    for (std::int64_t i = 0; i < bench.range(0); ++i)
        line += "<a href=\"/old/p" + std::to_string(i * 7 % pairCount) + ".htm\">link</a> ";
    std::int64_t found = 0;
    for (auto _ : bench) {
        page.start(line);
        Occurrence occurrence;
        for (std::size_t from = 0; page.next(from, occurrence);
             from = occurrence.start + occurrence.size) {
            benchmark::DoNotOptimize(page.replacement());
            ++found;
        }
    }
    if (found != bench.iterations() * bench.range(0))
        bench.SkipWithError("unexpected number of matches");
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}
BENCHMARK(BM_pattern_pairs_long_line)
    ->ArgName("links")
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond);

// A redirect map of 100,000 rules in the format range(0) (as mapFormatNames lists them), read
// with its format named or recognised (range(1)): a site's whole move should read in well
// under a second.
std::string mapOfRules(MapFormat format, std::int64_t rules) {
    std::string map = format == MapFormat::Csv ? "old,new\n" : "";
    for (std::int64_t i = 0; i < rules; ++i) {
        const std::string from = "/archive/2019/p" + std::to_string(i) + ".html";
        const std::string to = "https://new.example.org/posts/p" + std::to_string(i) + "/";
        switch (format) {
        case MapFormat::Tsv:
            map.append(from).append("\t").append(to).append("\n");
            break;
        case MapFormat::Csv:
            map.append(from).append(",").append(to).append("\n");
            break;
        case MapFormat::Apache:
            map.append("Redirect 301 ").append(from).append(" ").append(to).append("\n");
            break;
        case MapFormat::Nginx:
            map.append("location = ").append(from).append(" { return 301 ").append(to);
            map.append("; }\n");
            break;
        case MapFormat::Netlify:
            map.append(from).append(" ").append(to).append(" 301\n");
            break;
        }
    }
    return map;
}

void BM_read_redirect_map(benchmark::State& bench) {
    constexpr std::int64_t rules = 100'000;
    const MapFormat format = mapFormatNames[bench.range(0)].format;
    const std::optional<MapFormat> named =
        bench.range(1) != 0 ? std::optional(format) : std::nullopt;
    const std::string map = mapOfRules(format, rules);
    for (auto _ : bench) {
        const ReadMap read = readRedirectMap(map, "bench", named, false);
        if (static_cast<std::int64_t>(read.entries.size()) != rules || read.format != format)
            bench.SkipWithError("the map was not read whole");
    }
    bench.SetLabel(mapFormatName(format));
    bench.SetBytesProcessed(bench.iterations() * static_cast<std::int64_t>(map.size()));
    bench.SetItemsProcessed(bench.iterations() * rules);
}
BENCHMARK(BM_read_redirect_map)
    ->ArgNames({"format", "named"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

} // namespace
