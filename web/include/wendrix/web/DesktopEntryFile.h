#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace wendrix::web {

// The keys of one [section] of a desktop entry or mimeapps.list file, with the first
// value of each key, its escapes (\s \n \t \r \\) resolved. Empty when the file or the
// section is missing.
std::map<std::string, std::string, std::less<>>
readDesktopSection(const std::filesystem::path& file, std::string_view section);

} // namespace wendrix::web
