#pragma once
// The rules wendrix-cli holds a request's numbers to, in one place: its command line is checked
// by them, and so is a plan's first line, which another run wrote and anyone may have edited.
// Each rule says why a value is refused, in the user's language, or nothing.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace wendrix {

// The depth of -r: as far down as the tree goes.
inline constexpr std::int64_t everyLevel = std::numeric_limits<std::int64_t>::max();

// A depth as the depth prompt reads one, from 0 up, or every level. nullopt: what the user
// wrote is no whole number; shown is how they wrote it. The words name the terminal's range,
// not the prompt's, which takes depths below 0 too.
std::string depthRefusal(std::optional<std::int64_t> depth, std::string_view shown);

// The most replacements in each page: a whole number from 1 up. nullopt: what the user wrote
// is no whole number; shown is how they wrote it.
std::string maxCountRefusal(std::optional<std::int64_t> count, std::string_view shown);

// An exclude's glob, of --exclude or --exclude-dir: one that names the start itself would
// leave the whole run out.
std::string excludeRefusal(std::string_view glob);

} // namespace wendrix
