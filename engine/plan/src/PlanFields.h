#pragma once
// The names of a plan file's fields, shared by its writer and its reader.

namespace wendrix::planfield {

inline constexpr const char* plan = "plan"; // "wendrix" on the first line
inline constexpr const char* planName = "wendrix";
inline constexpr const char* version = "version";
inline constexpr const char* start = "start";
inline constexpr const char* options = "options";
inline constexpr const char* search = "search";
inline constexpr const char* replace = "replace";
// How the texts are taken, one of textModes' names; the other flags of matching are named
// by matchFlags (wendrix/seam/RunRequest.h).
inline constexpr const char* mode = "mode";
// What older plans, without a mode, said of patterns.
inline constexpr const char* regexBefore = "regex";
inline constexpr const char* pairs = "pairs";
inline constexpr const char* pairsOrigin = "origin";
inline constexpr const char* pairsText = "text";
inline constexpr const char* subdirectories = "subdirectories";
inline constexpr const char* depth = "depth";
inline constexpr const char* patterns = "patterns";
inline constexpr const char* pattern = "pattern"; // of each pattern
inline constexpr const char* excludes = "excludes";
inline constexpr const char* excludedDirectories = "excluded_directories";
inline constexpr const char* glob = "glob";       // of each exclude
inline constexpr const char* pageNames = "pages"; // named on their own, in the start
inline constexpr const char* name = "name";       // of each of them
inline constexpr const char* maxReplacements = "max_count";
inline constexpr const char* encoding = "encoding";
// How address mode reads its pairs as a redirect map, and the site of its paths alone; a
// plan written before they were there reads them as null and false.
inline constexpr const char* mapFormat = "map_format";
inline constexpr const char* strictMap = "strict_map";
inline constexpr const char* site = "site";

inline constexpr const char* page = "page";
inline constexpr const char* line = "line";
inline constexpr const char* column = "column";
inline constexpr const char* number = "number";
inline constexpr const char* oldText = "old";
inline constexpr const char* newText = "new";
// The line's text on each side of the occurrence, for its reader alone.
inline constexpr const char* before = "before";
inline constexpr const char* after = "after";
inline constexpr const char* guard = "guard";
inline constexpr const char* device = "device";
inline constexpr const char* inode = "inode";
inline constexpr const char* size = "size";
inline constexpr const char* modifiedSeconds = "mtime_s";
inline constexpr const char* modifiedNanoseconds = "mtime_ns";
inline constexpr const char* hash = "hash";
inline constexpr const char* link = "link"; // null: the page was no link

} // namespace wendrix::planfield
