/*
 * Checks that LineReader splits a file into the same lines whatever the size of its buffer. The
 * bytes go through a temporary file into forEach, which hands over either single lines or pieces
 * that may hold several. Pieces are split up afterwards, so one table of expected lines serves
 * both ways of reading.
 */
#include "support/TempDir.h"
#include "wendrix/fs/LineStream.h"
#include "wendrix/fs/PosixFileOps.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace wendrix::testing {
namespace {

struct Piece {
    std::string text;
    bool endsWithLf;
    friend bool operator==(const Piece&, const Piece&) = default;
};

std::vector<Piece> read(const std::string& bytes, std::size_t bufferSize, bool wholeLines) {
    TempDir dir;
    writeFile(dir / "in", bytes);
    PosixFileOps files;
    std::error_code ec;
    const int dirFd = files.openDirectory(dir.str(), ec);
    const int fd = files.openForReadingAt(dirFd, "in", ec);
    std::vector<char> buffer(bufferSize);
    std::vector<Piece> pieces;
    LineReader(files, fd, "in", buffer).forEach(wholeLines, [&](std::string_view text, bool lf) {
        // The text arrives as a view, so it is copied here to outlive the reader and its buffer.
        pieces.push_back({std::string(text), lf});
    });
    files.close(fd, ec);
    files.close(dirFd, ec);
    return pieces;
}

// Lines of pieces, so that both ways of reading can be compared.
std::vector<Piece> asLines(const std::vector<Piece>& pieces) {
    std::vector<Piece> lines;
    for (const Piece& piece : pieces) {
        std::size_t start = 0;
        for (std::size_t lf; (lf = piece.text.find('\n', start)) != std::string::npos;
             start = lf + 1)
            lines.push_back({piece.text.substr(start, lf - start), true});
        // What follows the last LF inside a piece takes the piece's own flag: "a\n\nlast" with
        // false becomes "a" and "" with true, then "last" with false.
        lines.push_back({piece.text.substr(start), piece.endsWithLf});
    }
    return lines;
}

struct ReadCase {
    const char* name;
    // Tests are named by the case, not by a dump of its bytes.
    friend void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }
    std::string bytes;
    std::vector<Piece> lines;
};

class line_reader : public ::testing::TestWithParam<ReadCase> {};

TEST_P(line_reader, hands_over_each_line_whatever_the_buffer) {
    const ReadCase& c = GetParam();
    // The longest input has 18 bytes, so 64 holds every file whole, while the small sizes make
    // lines run across reads.
    for (std::size_t bufferSize : {1, 2, 3, 5, 64}) {
        EXPECT_EQ(read(c.bytes, bufferSize, false), c.lines) << "buffer " << bufferSize;
        EXPECT_EQ(asLines(read(c.bytes, bufferSize, true)), c.lines) << "buffer " << bufferSize;
    }
}

// A CR stays in the line's text. An empty file has no lines, a lone LF makes one empty line, and a
// final LF starts no further line.
INSTANTIATE_TEST_SUITE_P(
    files, line_reader,
    ::testing::Values(
        ReadCase{"empty", "", {}}, ReadCase{"one_lf", "\n", {{"", true}}},
        ReadCase{"crlf_lines", "ab\r\ncd\r\n", {{"ab\r", true}, {"cd\r", true}}},
        ReadCase{"last_line_without_lf", "a\n\nlast", {{"a", true}, {"", true}, {"last", false}}},
        ReadCase{"line_longer_than_buffers",
                 "0123456789abcdef\nx",
                 {{"0123456789abcdef", true}, {"x", false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Counts the writes that reach the file system.
} // namespace
} // namespace wendrix::testing
