/*
 * Finds a map's format by running the readers on the text, each with a fresh MapReading in trial
 * mode, where the first line it cannot read ends the attempt. Tabs are tried first and win
 * outright if they read. Otherwise the other four all run, even after one succeeds, so that an
 * ambiguous text is noticed. A failed trial keeps its line and reason for the error.
 */
#include "MapRecognition.h"

#include "MapLines.h"
#include "MapReaders.h"
#include "wendrix/seam/MapMessages.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace wendrix {

namespace {

bool everyLineHoldsATab(std::string_view text) {
    bool tabs = true;
    forEachLine(text, [&](std::string_view line, std::int64_t) {
        // Quiet lines do not count against tabs, so an empty text passes too.
        tabs = tabs && (isQuiet(line) || line.find('\t') != std::string_view::npos);
    });
    return tabs;
}

struct Trial {
    MapFormat format;
    std::optional<ReadMap> read; // where the format reads every line
    std::int64_t stop = 0;       // otherwise the line it stops at, and why
    std::string why;
};

Trial trial(MapFormat format, std::string_view text, const std::string& origin) {
    MapReading reading(origin, MapReading::Mode::Trial);
    try {
        readMapAs(format, text, reading);
    } catch (const NotThisFormat& stop) {
        return {format, std::nullopt, stop.line(), stop.what()};
    }
    return {format, std::move(reading).finish(format), 0, {}};
}

std::string namesOf(const std::vector<Trial>& trials) {
    std::string names;
    for (const Trial& each : trials)
        names.append(names.empty() ? "" : ", ").append(mapFormatName(each.format));
    return names;
}

} // namespace

ReadMap recognisedMap(std::string_view text, const std::string& origin) {
    std::optional<Trial> table;
    if (everyLineHoldsATab(text)) {
        // Kept when it fails as well: its stop and reason serve the refusal below.
        table = trial(MapFormat::Tsv, text, origin);
        if (table->read)
            return std::move(*table->read);
    }
    std::vector<Trial> read, stopped;
    for (const MapFormat format :
         {MapFormat::Csv, MapFormat::Apache, MapFormat::Nginx, MapFormat::Netlify}) {
        Trial each = trial(format, text, origin);
        (each.read ? read : stopped).push_back(std::move(each));
    }
    if (read.size() == 1)
        return std::move(*read.front().read);
    if (read.size() > 1)
        throw MapRefused(messages::mapFormatAmbiguous(origin, namesOf(read)), 0);
    // A table of tabs with a line it cannot read is refused as such, as it always was.
    if (table)
        throw MapRefused(messages::mapLineRefused(origin, table->stop, table->why), table->stop);
    // No format read the text, so stopped holds all four trials. Stops at 2, 9, 9 and 1 pick
    // Apache, as max_element returns the first of equals.
    const Trial& furthest = *std::ranges::max_element(
        stopped, [](const Trial& a, const Trial& b) { return a.stop < b.stop; });
    throw MapRefused(messages::mapFormatUnclear(origin, mapFormatName(furthest.format),
                                                furthest.stop, furthest.why, mapFormatNameList()),
                     0);
}

} // namespace wendrix
