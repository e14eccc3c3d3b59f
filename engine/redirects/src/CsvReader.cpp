// Comma-separated values, quoted as RFC 4180 has it, a pair a line: prefixes, as in the table
// of tabs. A first row that names the columns is skipped; blanks around a field are no part
// of it, and a line from "#" is a comment, as in the other formats.
#include "MapLines.h"
#include "MapReaders.h"
#include "wendrix/seam/MapMessages.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace wendrix {

namespace {

class CsvLine {
public:
    CsvLine(std::string_view line, std::int64_t number, const MapReading& into)
        : line_(line), number_(number), into_(into) {}

    std::vector<std::string> fields() {
        std::vector<std::string> fields;
        do {
            skipBlanks();
            fields.push_back(at_ < line_.size() && line_[at_] == '"' ? quoted() : plain());
        } while (at_++ < line_.size()); // past the comma
        return fields;
    }

private:
    void skipBlanks() {
        while (at_ < line_.size() && isBlank(line_[at_]))
            ++at_;
    }
    std::string plain() {
        const std::size_t comma = std::min(line_.find(',', at_), line_.size());
        std::string field(trimmed(line_.substr(at_, comma - at_)));
        at_ = comma;
        return field;
    }
    std::string quoted() {
        std::string field;
        for (++at_;; ++at_) {
            if (at_ == line_.size())
                into_.refuse(number_, messages::mapQuoteNotClosed());
            if (line_[at_] == '"' && (at_ + 1 == line_.size() || line_[at_ + 1] != '"'))
                break;
            if (line_[at_] == '"')
                ++at_;
            field.push_back(line_[at_]);
        }
        ++at_;
        skipBlanks();
        if (at_ < line_.size() && line_[at_] != ',')
            into_.refuse(number_, messages::mapTextAfterQuote());
        return field;
    }

    std::string_view line_;
    std::int64_t number_;
    const MapReading& into_;
    std::size_t at_ = 0;
};

bool namesColumns(const std::vector<std::string>& row) {
    constexpr std::pair<std::string_view, std::string_view> headers[] = {
        {"old", "new"}, {"from", "to"}, {"source", "target"}};
    for (const auto& [from, to] : headers)
        if (row.size() == 2 && sameWord(row[0], from) && sameWord(row[1], to))
            return true;
    return false;
}

} // namespace

void readCsv(std::string_view text, MapReading& into) {
    bool first = true;
    forEachLine(text, [&](std::string_view line, std::int64_t number) {
        if (isQuiet(line))
            return;
        std::vector<std::string> row = CsvLine(line, number, into).fields();
        if (std::exchange(first, false) && namesColumns(row))
            return;
        if (row.size() != 2)
            into.refuse(number, messages::mapFieldCount(static_cast<std::int64_t>(row.size())));
        into.take({std::move(row[0]), number}, {std::move(row[1]), number}, MapEntryKind::Prefix);
    });
}

} // namespace wendrix
