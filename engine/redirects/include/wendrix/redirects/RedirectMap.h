#pragma once
// Redirect maps in the formats people keep them in (a table of tabs or commas, Apache's and
// nginx's configuration, Netlify's _redirects), read into the old and new addresses of
// address mode, and written out again as server rules. Text in, entries out, text out: the
// caller reads and writes the files.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix {

enum class MapFormat { Tsv, Csv, Apache, Nginx, Netlify };

struct MapFormatName {
    MapFormat format;
    const char* name;
};
// The one table of the formats' names, in both directions, for options and their help.
inline constexpr MapFormatName mapFormatNames[] = {{MapFormat::Tsv, "tsv"},
                                                   {MapFormat::Csv, "csv"},
                                                   {MapFormat::Apache, "apache"},
                                                   {MapFormat::Nginx, "nginx"},
                                                   {MapFormat::Netlify, "netlify"}};

std::optional<MapFormat> mapFormatNamed(std::string_view name);
const char* mapFormatName(MapFormat format);
// "tsv, csv, apache, nginx, netlify", for help and messages.
std::string mapFormatNameList();
// Why name is no format's name, or empty: the one rule of an option and of a plan's field.
std::string mapFormatRefusal(std::string_view name);

// The formats that are a server's rules, which a run writes its map out as.
inline constexpr MapFormat serverFormats[] = {MapFormat::Apache, MapFormat::Nginx,
                                              MapFormat::Netlify};
std::optional<MapFormat> rulesFormatNamed(std::string_view name);
std::string rulesFormatNameList(); // "apache, nginx, netlify"
std::string rulesFormatRefusal(std::string_view name);

enum class MapEntryKind {
    Prefix, // the old path and every path below it, the rest of the path kept
    Exact,  // the old path and its trailing-slash twin only
};

struct MapEntry {
    // As written in the map, after its format's unquoting: a root path ("/blog/x") or a
    // whole address ("https://old.example/x"); never white space, quotes, ";", "{", "}",
    // "$", a backslash, an angle bracket or a control character, always UTF-8.
    std::string from;
    std::string to;
    MapEntryKind kind = MapEntryKind::Prefix;
    std::int64_t line = 0; // of the old address in the map, from 1
    friend bool operator==(const MapEntry&, const MapEntry&) = default;
};

// A rule read but not taken, listed to the user.
struct LeftOutLine {
    std::int64_t line = 0;
    std::string why;
    friend bool operator==(const LeftOutLine&, const LeftOutLine&) = default;
};

struct ReadMap {
    MapFormat format = MapFormat::Tsv;
    std::vector<MapEntry> entries;
    std::vector<LeftOutLine> leftOut; // in the order of their lines
};

// A map refused before anything else happens: what() is the whole message, naming the map's
// origin and, where it is about one, the line.
class MapRefused : public std::runtime_error {
public:
    MapRefused(const std::string& message, std::int64_t line)
        : std::runtime_error(message), line_(line) {}
    std::int64_t line() const { return line_; } // 0 when about the whole map

private:
    std::int64_t line_;
};

// origin names the map in messages. format: nullopt recognises it (a file whose every line
// holds a tab and reads as a table of tabs is one; otherwise the one format that reads every
// line, a directive it does not know included). strict: a rule left out refuses the map
// instead. A rule is taken only where the links it rewrites are those the server sends to
// the same place: rules for some requests only (conditions, if, sections, query parameters)
// and those of regular expressions are left out. Entries that say the same (a path and its
// twin, an exact path beside the prefix of the same two addresses) come back as one, the
// first as written. A map of no rules is read, and empty.
ReadMap readRedirectMap(std::string_view text, const std::string& origin,
                        std::optional<MapFormat> format, bool strict);

// The entries as rules of the format, the most specific old path first, each read back by
// readRedirectMap as the entry it was. An entry the format cannot hold is a comment that names
// it: an old address with a host in Apache's and nginx's rules (which are a server's, and
// take paths), an exact entry in a table, a "*" or ":" segment in Netlify's. Throws MapRefused
// for an address no map would hold.
std::string redirectRules(const std::vector<MapEntry>& entries, MapFormat format);

} // namespace wendrix
