#pragma once
// What mod_rewrite reads in a substitution, for its reader and its writer alike.

#include <cstddef>
#include <string_view>

namespace wendrix {

// A "%1" or a "%{NAME}" starts at text[at]: mod_rewrite fills it from the request.
inline bool startsModRewriteVariable(std::string_view text, std::size_t at) {
    const char next = at + 1 < text.size() ? text[at + 1] : '\0';
    return text[at] == '%' && (next == '{' || (next >= '0' && next <= '9'));
}

} // namespace wendrix
