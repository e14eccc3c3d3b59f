#pragma once
// One reader a format: each reads the whole text into what it found, in the order of its
// lines, and refuses through it the first line it cannot read.

#include "MapReading.h"

#include <string_view>

namespace wendrix {

void readTsv(std::string_view text, MapReading& into);
void readCsv(std::string_view text, MapReading& into);
void readApache(std::string_view text, MapReading& into);
void readNginx(std::string_view text, MapReading& into);
void readNetlify(std::string_view text, MapReading& into);

void readMapAs(MapFormat format, std::string_view text, MapReading& into);

} // namespace wendrix
