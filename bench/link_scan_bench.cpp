// The link scan over pages fed in the pass's pieces: what finding the places of the links-only
// scope costs a byte of every page.
#include "LinkScanPages.h"
#include "wendrix/encoding/PageEncoding.h"
#include "wendrix/scope/LinkPlaces.h"

#include <benchmark/benchmark.h>
#include <string_view>

namespace {

using namespace wendrix;

constexpr std::size_t pageBytes = 8 * 1024 * 1024;
constexpr std::size_t pieceBytes = 64 * 1024;

void scan(benchmark::State& bench, const std::string& page, const LinkScanOptions& options) {
    for (auto _ : bench) {
        LinkScanner scanner(options);
        for (std::size_t at = 0; at < page.size(); at += pieceBytes)
            scanner.feed(std::string_view(page).substr(at, pieceBytes));
        scanner.finish();
        benchmark::DoNotOptimize(scanner.takePlaces());
    }
    bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations() * page.size()));
}

// range(0): with scripts' strings; range(1): the page is one long line.
void BM_LinkScan(benchmark::State& bench) {
    const std::string page = bench::pageOf(pageBytes, bench.range(1) != 0);
    LinkScanOptions options;
    options.inScripts = bench.range(0) != 0;
    scan(bench, page, options);
}
BENCHMARK(BM_LinkScan)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

// The same page read as Shift_JIS, whose scripts and styles are read with its characters.
void BM_LinkScanShiftJis(benchmark::State& bench) {
    const std::string page = bench::pageOf(pageBytes);
    LinkScanOptions options;
    options.inScripts = true;
    options.encoding = encodingForLabel("shift_jis");
    scan(bench, page, options);
}
BENCHMARK(BM_LinkScanShiftJis)->Unit(benchmark::kMillisecond);

// Text alone: the floor, a search for "<" and little else.
void BM_LinkScanText(benchmark::State& bench) {
    std::string page;
    while (page.size() < pageBytes)
        page += "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod.\n";
    scan(bench, page, {});
}
BENCHMARK(BM_LinkScanText)->Unit(benchmark::kMillisecond);

} // namespace
