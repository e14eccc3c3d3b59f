/*
 * Ties together the names of the map formats, their readers and the choice between them. The name
 * functions draw on one table, mapFormatNames, narrowed by serverFormats where rules are meant.
 * readRedirectMap runs the reader of a given format or has the format recognised from the text;
 * both ways end in one ReadMap, to which the strict check applies.
 */
#include "wendrix/redirects/RedirectMap.h"

#include "MapReaders.h"
#include "MapRecognition.h"
#include "wendrix/seam/MapMessages.h"

#include <algorithm>
#include <iterator>

namespace wendrix {

namespace {

bool isServerFormat(MapFormat format) {
    return std::ranges::find(serverFormats, format) != std::end(serverFormats);
}

// Joined by ", " in the table's order, with no separator before the first.
std::string namesOf(bool serverOnly) {
    std::string names;
    for (const auto& [format, name] : mapFormatNames)
        if (!serverOnly || isServerFormat(format))
            names.append(names.empty() ? "" : ", ").append(name);
    return names;
}

// An empty string means the name is accepted; otherwise the text gives the refused name and the
// ones allowed.
std::string refusalOf(std::string_view name, bool known, const std::string& names) {
    return known ? std::string()
                 : text::fill(text::tr("%1 is not one of %2"), {std::string(name), names});
}

} // namespace

std::optional<MapFormat> mapFormatNamed(std::string_view name) {
    for (const auto& [format, formatName] : mapFormatNames)
        if (name == formatName)
            return format;
    return std::nullopt;
}

const char* mapFormatName(MapFormat format) {
    for (const auto& [each, name] : mapFormatNames)
        if (each == format)
            return name;
    return "";
}

std::string mapFormatNameList() {
    return namesOf(false);
}

std::string mapFormatRefusal(std::string_view name) {
    return refusalOf(name, mapFormatNamed(name).has_value(), mapFormatNameList());
}

// A format outside serverFormats is known to mapFormatNamed and still gives nothing here.
std::optional<MapFormat> rulesFormatNamed(std::string_view name) {
    const std::optional<MapFormat> format = mapFormatNamed(name);
    return format && isServerFormat(*format) ? format : std::nullopt;
}

std::string rulesFormatNameList() {
    return namesOf(true);
}

std::string rulesFormatRefusal(std::string_view name) {
    return refusalOf(name, rulesFormatNamed(name).has_value(), rulesFormatNameList());
}

void readMapAs(MapFormat format, std::string_view text, MapReading& into) {
    switch (format) {
    case MapFormat::Tsv:
        return readTsv(text, into);
    case MapFormat::Csv:
        return readCsv(text, into);
    case MapFormat::Apache:
        return readApache(text, into);
    case MapFormat::Nginx:
        return readNginx(text, into);
    case MapFormat::Netlify:
        return readNetlify(text, into);
    }
}

ReadMap readRedirectMap(std::string_view text, const std::string& origin,
                        std::optional<MapFormat> format, bool strict) {
    ReadMap read;
    if (format) {
        MapReading reading(origin, MapReading::Mode::Given);
        readMapAs(*format, text, reading);
        read = std::move(reading).finish(*format);
    } else {
        read = recognisedMap(text, origin);
    }
    // Checked once the whole text is read: strict turns the first line left out into a refusal,
    // while without it those lines stay in leftOut for the caller.
    if (strict && !read.leftOut.empty()) {
        const LeftOutLine& first = read.leftOut.front();
        throw MapRefused(messages::mapStrictLeftOut(origin, first.line, first.why), first.line);
    }
    return read;
}

} // namespace wendrix
