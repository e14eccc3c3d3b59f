#pragma once
// The parts of a map's addresses that rules are written from and entries compared by.

#include <cstddef>
#include <string>
#include <string_view>

namespace wendrix {

// "/blog/x", not "//host/x" nor "https://host/x": a path of the server the rules are for.
bool isRootPath(std::string_view address);
// "http://..." or "https://...", in either case.
bool isWholeAddress(std::string_view address);
// The path of an address: all of a root path, what follows the host of a whole address.
std::string_view pathPart(std::string_view address);
// A "*" or a segment from ":" in the path, which Netlify fills from the request; it has no way
// to escape them.
bool hasNetlifyPlaceholder(std::string_view address);
// The path's segments, its empty ones (around a trailing slash) not counted.
std::size_t segmentCount(std::string_view address);
// Without one trailing slash: "/blog/" and "/blog" are "/blog", "/" is "".
std::string_view withoutTrailingSlash(std::string_view address);
// The same path with a trailing slash where it has none, and without where it has one;
// "/" is its own.
std::string trailingSlashTwin(std::string_view path);

} // namespace wendrix
