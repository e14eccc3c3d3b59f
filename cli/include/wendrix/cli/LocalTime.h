#pragma once
// When a run started, in the local time zone, as the list of runs shows it.

#include <cstdint>
#include <string>

namespace wendrix::cli {

// "2027-01-03 12:04:54", for a person; "?" where the time cannot be shown.
std::string localTime(std::int64_t secondsSinceEpoch);

// "2027-01-03T12:04:54+01:00", ISO 8601 with the zone's offset, for a script.
std::string isoLocalTime(std::int64_t secondsSinceEpoch);

} // namespace wendrix::cli
