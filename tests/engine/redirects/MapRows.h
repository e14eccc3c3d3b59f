/*
 * Compares what readRedirectMap gives for short texts with rows written by hand. expectReadings
 * checks the format, the entries and the left-out lines of a text that is read; expectRefusals
 * goes through refusalOf, which turns a thrown MapRefused into its message and line. Both put the
 * row's text in the trace, so a failure in a long table shows which map it was. The texts are read
 * under the one name mapOrigin, which the expected messages must carry too.
 */
#pragma once
// The rows of the tables of map lines: a map's text read as a format, and what it gives, or
// the line it is refused at and why.

#include "wendrix/redirects/RedirectMap.h"
#include "wendrix/seam/MapMessages.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace wendrix {

// Has to stand in MapEntry's own namespace: GoogleTest finds PrintTo by argument-dependent lookup
// and would otherwise fall back to a less readable print.
inline void PrintTo(const MapEntry& entry, std::ostream* out) {
    *out << (entry.kind == MapEntryKind::Exact ? "exact " : "prefix ") << entry.from << " -> "
         << entry.to << " @" << entry.line;
}
inline void PrintTo(const LeftOutLine& left, std::ostream* out) {
    *out << "left out @" << left.line << ": " << left.why;
}

} // namespace wendrix

namespace wendrix::testing {

inline const std::string mapOrigin = "map.txt";

inline MapEntry prefix(std::string from, std::string to, std::int64_t line) {
    return {std::move(from), std::move(to), MapEntryKind::Prefix, line};
}
inline MapEntry exact(std::string from, std::string to, std::int64_t line) {
    return {std::move(from), std::move(to), MapEntryKind::Exact, line};
}

struct ReadRow {
    std::string text;
    std::vector<MapEntry> entries;
    // Empty when a row omits it, and the reading must then leave out no line.
    std::vector<LeftOutLine> leftOut{};
};

struct RefusedRow {
    std::string text;
    std::int64_t line;
    std::string why;
};

inline void expectReadings(MapFormat format, const std::vector<ReadRow>& rows) {
    for (const ReadRow& row : rows) {
        SCOPED_TRACE(row.text);
        const ReadMap read = readRedirectMap(row.text, mapOrigin, format, false);
        EXPECT_EQ(read.format, format);
        EXPECT_EQ(read.entries, row.entries);
        EXPECT_EQ(read.leftOut, row.leftOut);
    }
}

// The refusal of text, or an empty message where it was read.
inline std::string refusalOf(const std::string& text, std::optional<MapFormat> format,
                             std::int64_t* line = nullptr) {
    try {
        readRedirectMap(text, mapOrigin, format, false);
    } catch (const MapRefused& refusal) {
        if (line)
            *line = refusal.line();
        return refusal.what();
    }
    return "";
}

inline void expectRefusals(MapFormat format, const std::vector<RefusedRow>& rows) {
    for (const RefusedRow& row : rows) {
        SCOPED_TRACE(row.text);
        // Stays 0 when the text is read after all, so the line check fails beside the message
        // check, as rows count lines from 1.
        std::int64_t line = 0;
        EXPECT_EQ(refusalOf(row.text, format, &line),
                  messages::mapLineRefused(mapOrigin, row.line, row.why));
        EXPECT_EQ(line, row.line);
    }
}

inline std::string sideRefused(const std::string& side, const std::string& reason) {
    return messages::mapSideRefused(side, reason);
}

} // namespace wendrix::testing
