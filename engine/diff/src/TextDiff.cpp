/*
 * Turns two whole texts into the calls UnifiedDiff takes for a page. Both are split into views of
 * their lines, LF included, then align() marks the lines kept on each side, first from the ends
 * and then by a table for the middle, and diffTexts() walks both sides together. The marks pair up
 * in order: the first kept line of one side equals the first of the other, and so on.
 */
#include "wendrix/diff/TextDiff.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace wendrix {

namespace {

// Beyond as many cells the lines between the shared ends are shown as one change.
constexpr std::size_t mostCommonCells = std::size_t{1} << 22;

// Each line with its LF; the last may have none.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        // Without an LF, find() gives npos and min() picks the last byte, so the rest is one line:
        // "a\nb" gives "a\n" and "b".
        const std::size_t end = std::min(text.find('\n'), text.size() - 1) + 1;
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return lines;
}

using Lines = std::vector<std::string_view>;

// Where two runs of lines meet: each line kept (true) or changed, in order, for both sides.
struct Alignment {
    std::vector<bool> keptBefore;
    std::vector<bool> keptAfter;
};

// The longest run of lines in common between before[from, toBefore) and after[from, toAfter),
// by the table of its lengths from the ends.
void alignMiddle(const Lines& before, const Lines& after, std::size_t from, std::size_t toBefore,
                 std::size_t toAfter, Alignment& aligned) {
    const std::size_t rows = toBefore - from;
    const std::size_t columns = toAfter - from;
    // Returning here leaves the middle lines unmarked, hence changed. 2047 lines against 2047 make
    // 2048 * 2048 = 4,194,304 cells, just within the limit.
    if (rows == 0 || columns == 0 || (rows + 1) * (columns + 1) > mostCommonCells)
        return;
    std::vector<std::uint32_t> longest((rows + 1) * (columns + 1), 0);
    const auto at = [columns](std::size_t row, std::size_t column) {
        return row * (columns + 1) + column;
    };
    // Filled backwards, since a cell needs those of the next row and column; the extra row and
    // column stay 0, for a side with no lines left.
    for (std::size_t row = rows; row-- > 0;)
        for (std::size_t column = columns; column-- > 0;)
            longest[at(row, column)] =
                before[from + row] == after[from + column]
                    ? longest[at(row + 1, column + 1)] + 1
                    : std::max(longest[at(row + 1, column)], longest[at(row, column + 1)]);
    for (std::size_t row = 0, column = 0; row < rows && column < columns;) {
        if (before[from + row] == after[from + column]) {
            aligned.keptBefore[from + row++] = true;
            aligned.keptAfter[from + column++] = true;
        } else if (longest[at(row + 1, column)] >= longest[at(row, column + 1)]) {
            // On a tie the old line is passed first: a, b against b, a takes out a, keeps b and
            // puts in a.
            ++row;
        } else {
            ++column;
        }
    }
}

Alignment align(const Lines& before, const Lines& after) {
    Alignment aligned{std::vector<bool>(before.size()), std::vector<bool>(after.size())};
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) {
        aligned.keptBefore[head] = aligned.keptAfter[head] = true;
        ++head;
    }
    std::size_t toBefore = before.size();
    std::size_t toAfter = after.size();
    // Stopping at head keeps a line from being matched twice: one x against two keeps the first
    // and leaves the second as added.
    while (toBefore > head && toAfter > head && before[toBefore - 1] == after[toAfter - 1])
        aligned.keptBefore[--toBefore] = aligned.keptAfter[--toAfter] = true;
    alignMiddle(before, after, head, toBefore, toAfter, aligned);
    return aligned;
}

std::string joined(const Lines& lines, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to; ++i)
        text.append(lines[i]);
    return text;
}

void keptLine(UnifiedDiff& diff, std::string_view line) {
    const bool endsWithLf = line.ends_with('\n');
    const std::string_view text = endsWithLf ? line.substr(0, line.size() - 1) : line;
    diff.lineBegins(text);
    diff.piece(text, false);
    diff.lineEnds(endsWithLf);
}

} // namespace

void diffTexts(UnifiedDiff& diff, const std::string& file, std::string_view before,
               std::string_view after) {
    const Lines old = linesOf(before);
    const Lines written = linesOf(after);
    const Alignment aligned = align(old, written);
    diff.pageBegins(file, file);
    std::size_t inOld = 0;
    std::size_t inWritten = 0;
    while (inOld < old.size() || inWritten < written.size()) {
        if (inOld < old.size() && inWritten < written.size() && aligned.keptBefore[inOld] &&
            aligned.keptAfter[inWritten]) {
            keptLine(diff, old[inOld++]);
            ++inWritten;
            continue;
        }
        const std::size_t oldFrom = inOld;
        const std::size_t writtenFrom = inWritten;
        // At least one side moves on in each turn, as kept lines pair up and cannot remain on one
        // side alone.
        while (inOld < old.size() && !aligned.keptBefore[inOld])
            ++inOld;
        while (inWritten < written.size() && !aligned.keptAfter[inWritten])
            ++inWritten;
        diff.linesReplaced(joined(old, oldFrom, inOld), joined(written, writtenFrom, inWritten));
    }
    diff.pageEnds();
    // pageEnds() has to come first, as it queues the diff that pageSettled() looks for. Equal
    // texts queue nothing, so nothing is shown for them.
    diff.pageSettled(file, true);
}

} // namespace wendrix
