#include "wendrix/redirects/RedirectMap.h"

#include "MapReaders.h"
#include "MapRecognition.h"
#include "wendrix/seam/MapMessages.h"

namespace wendrix {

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
    std::string names;
    for (const auto& [format, name] : mapFormatNames)
        names.append(names.empty() ? "" : ", ").append(name);
    return names;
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
    if (strict && !read.leftOut.empty()) {
        const LeftOutLine& first = read.leftOut.front();
        throw MapRefused(messages::mapStrictLeftOut(origin, first.line, first.why), first.line);
    }
    return read;
}

} // namespace wendrix
