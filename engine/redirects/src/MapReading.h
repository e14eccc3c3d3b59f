#pragma once
// What a reader of one format finds as it goes: the entries, their addresses checked as they
// come, the rules it leaves out, and the line it cannot read.

#include "wendrix/redirects/RedirectMap.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace wendrix {

struct MapSide {
    std::string text;
    std::int64_t line = 0;
};

// Thrown on trial, when the format is being recognised: this format does not read the line.
class NotThisFormat : public std::runtime_error {
public:
    NotThisFormat(std::int64_t line, const std::string& why)
        : std::runtime_error(why), line_(line) {}
    std::int64_t line() const { return line_; }

private:
    std::int64_t line_;
};

class MapReading {
public:
    // Given: the user named the format. Trial: a line the format does not know stops it too.
    enum class Mode { Given, Trial };
    MapReading(const std::string& origin, Mode mode) : origin_(origin), mode_(mode) {}

    void take(MapSide from, MapSide to, MapEntryKind kind);
    void leaveOut(std::int64_t line, std::string why);
    // A line that is no rule of the format: left out where the format was given.
    void unknown(std::int64_t line, std::string why);
    [[noreturn]] void refuse(std::int64_t line, const std::string& why) const;

    // The entries, those that say the same as an earlier one folded into it.
    ReadMap finish(MapFormat format) &&;

private:
    void check(const MapSide& side) const;

    const std::string& origin_;
    Mode mode_;
    std::vector<MapEntry> entries_;
    std::vector<LeftOutLine> leftOut_;
};

} // namespace wendrix
