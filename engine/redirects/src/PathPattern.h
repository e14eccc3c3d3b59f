#pragma once
// The rewrites of Apache and nginx whose regular expression is one path, or one path and all
// below it: the only ones a map can take whole.

#include "MapReading.h"
#include "wendrix/redirects/RedirectMap.h"

#include <string>
#include <string_view>
#include <variant>

namespace wendrix {

struct RewriteEntry {
    std::string from;
    std::string to;
    MapEntryKind kind;
};
enum class RewriteFault {
    Regex,     // the pattern is no path, or its rest is carried otherwise
    Variables, // the target takes more of the request than the rest of the path
};

// The entry of a rewrite from an anchored pattern to target, whose reference to the pattern's
// first group is "$1": "^/a\.htm$", "^/?a/?$" are exact; "^/blog/(.*)$" to "/news/$1" and
// "^/blog(/.*)?$" to "/news$1" are prefixes. A sign is literal behind a backslash, and so is a
// "." alone: it matches itself among others, and the map takes only that one. A pattern
// without a leading slash is of the root when fromRoot (a .htaccess there reads paths so),
// and matches no path otherwise.
std::variant<RewriteEntry, RewriteFault> rewriteEntry(std::string_view pattern,
                                                      std::string_view target, bool fromRoot);

// The rewrite's entry taken, or its rule left out with why.
void takeRewrite(std::variant<RewriteEntry, RewriteFault> read, std::int64_t line,
                 MapReading& into);

// The path as a regular expression that matches it alone.
std::string regexLiteral(std::string_view path);

} // namespace wendrix
