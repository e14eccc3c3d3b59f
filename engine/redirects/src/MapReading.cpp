#include "MapReading.h"

#include "AddressParts.h"
#include "SideCheck.h"
#include "wendrix/seam/MapMessages.h"

#include <unordered_map>

namespace wendrix {

namespace {

// Entries say the same when their old addresses and their new ones differ at most by a
// trailing slash: a path and its twin, or an exact path written beside the prefix that
// holds it (as nginx's and Netlify's rules of a prefix are).
std::string sameSayingKey(const MapEntry& entry) {
    std::string key(withoutTrailingSlash(entry.from));
    key.push_back('\n');
    key.append(withoutTrailingSlash(entry.to));
    return key;
}

// The first of entries that say the same stays, as a prefix where any of them is one.
std::vector<MapEntry> folded(std::vector<MapEntry> entries) {
    std::unordered_map<std::string, std::size_t> firstOf;
    firstOf.reserve(entries.size());
    std::vector<MapEntry> kept;
    kept.reserve(entries.size());
    for (MapEntry& entry : entries) {
        const auto [first, added] = firstOf.try_emplace(sameSayingKey(entry), kept.size());
        if (added)
            kept.push_back(std::move(entry));
        else if (entry.kind == MapEntryKind::Prefix)
            kept[first->second].kind = MapEntryKind::Prefix;
    }
    return kept;
}

} // namespace

void MapReading::check(const MapSide& side) const {
    if (side.text.empty())
        refuse(side.line, messages::mapSideEmpty());
    if (const char* fault = sideFault(side.text))
        refuse(side.line, messages::mapSideRefused(side.text, fault));
}

void MapReading::take(MapSide from, MapSide to, MapEntryKind kind) {
    check(from);
    check(to);
    entries_.push_back({std::move(from.text), std::move(to.text), kind, from.line});
}

void MapReading::leaveOut(std::int64_t line, std::string why) {
    leftOut_.push_back({line, std::move(why)});
}

void MapReading::unknown(std::int64_t line, std::string why) {
    if (mode_ == Mode::Trial)
        throw NotThisFormat(line, why);
    leaveOut(line, std::move(why));
}

void MapReading::refuse(std::int64_t line, const std::string& why) const {
    if (mode_ == Mode::Trial)
        throw NotThisFormat(line, why);
    throw MapRefused(messages::mapLineRefused(origin_, line, why), line);
}

ReadMap MapReading::finish(MapFormat format) && {
    return {format, folded(std::move(entries_)), std::move(leftOut_)};
}

} // namespace wendrix
