#include "GlobMatch.h"

#include <fnmatch.h>
#include <locale.h>

namespace wendrix {

// fnmatch folds case and reads multi-byte characters by the locale; in the C locale it
// works on bytes and folds ASCII letters only, which is what names of bytes need.
bool globMatch(const std::string& name, const std::string& pattern, bool foldCase) {
    static const locale_t bytes = ::newlocale(LC_ALL_MASK, "C", nullptr);
    const locale_t previous = ::uselocale(bytes);
    const int flags = FNM_NOESCAPE | (foldCase ? FNM_CASEFOLD : 0);
    const bool matched = ::fnmatch(pattern.c_str(), name.c_str(), flags) == 0;
    ::uselocale(previous);
    return matched;
}

} // namespace wendrix
