// Pattern pairs on a long line: the alternation of all pairs finds each place, and every pair
// is then tried there alone. A try must read the line no further than its pattern needs, or a
// line of many matches costs the square of its length.

#include "wendrix/match/Matcher.h"
#include "wendrix/match/RunSearch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace wendrix::testing {
namespace {

// A line of spaces that starts with head and has a hole of unreadable pages further on, past
// anything a search that stops at head's matches has reason to read; its last page is
// readable, as the search looks at a line's last byte for a CR.
class LineWithHole {
public:
    LineWithHole(std::string_view head, std::size_t holePages) {
        const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        const std::size_t before = (head.size() + holeDistance + page - 1) / page * page;
        size_ = before + holePages * page + page;
        void* mapped =
            ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            throw std::runtime_error("mmap failed");
        base_ = static_cast<char*>(mapped);
        std::memset(base_, ' ', size_);
        std::memcpy(base_, head.data(), head.size());
        if (::mprotect(base_ + before, holePages * page, PROT_NONE) != 0)
            throw std::runtime_error("mprotect failed");
    }
    ~LineWithHole() { ::munmap(base_, size_); }
    LineWithHole(const LineWithHole&) = delete;
    LineWithHole& operator=(const LineWithHole&) = delete;

    std::string_view text() const { return {base_, size_}; }

private:
    // Room for what PCRE2 may read ahead of a match on its own, a bounded look for a
    // character a pattern requires.
    static constexpr std::size_t holeDistance = 64 * 1024;
    char* base_ = nullptr;
    std::size_t size_ = 0;
};

// The matches and replacements of the line's first count occurrences, "start+size=text".
std::string firstOccurrences(const RunRequest& request, std::string_view line, int count) {
    const RunSearch search(request);
    const Matcher matcher(search, std::nullopt);
    std::vector<char> scratch;
    PageMatcher page(matcher, scratch);
    page.start(line);
    std::string found;
    Occurrence occurrence;
    for (std::size_t from = 0; count-- > 0 && page.next(from, occurrence);
         from = occurrence.start + occurrence.size)
        found += std::to_string(occurrence.start) + "+" + std::to_string(occurrence.size) + "=" +
                 std::string(page.replacement()) + " ";
    return found;
}

RunRequest patternPairs(bool wholeWords) {
    RunRequest request;
    request.match.regex = true;
    request.match.wholeWords = wholeWords;
    request.match.pairs = PairsText{"map.tsv", "p1\\.htm\tq1\np(\\d)\\.htm\tr$1\ncat|dog\t[$0]\n"};
    return request;
}

// The line is searched in a child: a read of the hole ends it with SIGSEGV, not with 0.
void expectFoundBeforeTheHole(const RunRequest& request, const std::string& expected) {
    const std::string head = "see p1.htm, p2.htm and dog then nothing";
    const LineWithHole line(head, 16);
    EXPECT_EXIT(
        {
            const std::string found = firstOccurrences(request, line.text(), 3);
            if (found != expected)
                std::fprintf(stderr, "found %s\n", found.c_str());
            std::_Exit(found == expected ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(pattern_pairs_line, a_try_of_each_pair_reads_no_further_than_its_match) {
    expectFoundBeforeTheHole(patternPairs(false), "4+6=q1 12+6=r2 23+3=[dog] ");
}

TEST(pattern_pairs_line, so_does_a_try_of_whole_words) {
    expectFoundBeforeTheHole(patternPairs(true), "4+6=q1 12+6=r2 23+3=[dog] ");
}

// The same pairs over an ordinary line, with bytes that are not UTF-8 among the matches: they
// never match, neither in the alternation nor in a try, and the search goes on past them; a
// try at one place never takes a match further on, past such a byte, for one there.
TEST(pattern_pairs_line, bytes_not_utf8_neither_match_nor_stop_the_tries) {
    const std::string line = "\xFFp1.htm\xC3 \xE2\x82p2.htm dog\xFF\xFE"
                             "cat\x80";
    EXPECT_EQ(firstOccurrences(patternPairs(false), line, 10),
              "1+6=q1 11+6=r2 18+3=[dog] 23+3=[cat] ");
    // A word's neighbour that is no character is no word character either.
    EXPECT_EQ(firstOccurrences(patternPairs(true), line, 10),
              "1+6=q1 11+6=r2 18+3=[dog] 23+3=[cat] ");
}

} // namespace
} // namespace wendrix::testing
