#include "wendrix/pass/BackupSuffix.h"

#include "wendrix/fs/DirectoryListing.h"
#include "wendrix/seam/BackupMessages.h"

#include <utility>

namespace wendrix {

namespace {

// The first character a bracket expression starting at open takes, and where it ends; a
// negated one is tried with a letter. Without its closing bracket, '[' is itself.
std::size_t takeBracket(const std::string& glob, std::size_t open, std::string& name) {
    std::size_t first = open + 1;
    const bool negated = first < glob.size() && (glob[first] == '!' || glob[first] == '^');
    if (negated)
        ++first;
    // A ']' first in the set is one of its characters.
    const std::size_t close = glob.find(']', first + 1);
    if (first >= glob.size() || close == std::string::npos) {
        name += '[';
        return open;
    }
    name += negated ? 'x' : glob[first];
    return close;
}

// How the stars of a glob are filled: the first, and the others.
struct StarFill {
    const char* first;
    const char* others;
};

// One name glob takes, its stars filled as fill says; the caller checks that it does.
std::string nameFrom(const std::string& glob, const StarFill& fill) {
    std::string name;
    bool first = true;
    for (std::size_t at = 0; at < glob.size(); ++at) {
        if (glob[at] == '*')
            name += std::exchange(first, false) ? fill.first : fill.others;
        else if (glob[at] == '?')
            name += 'x';
        else if (glob[at] == '[')
            at = takeBracket(glob, at, name);
        else
            name += glob[at];
    }
    return name;
}

// Names of pages that pattern takes, as the listing takes them: its stars empty or not, and
// the names its ".htm" and trailing ".*" also take; the plainest first, to be named.
std::vector<std::string> pagesTakenBy(const std::string& pattern) {
    std::vector<std::string> names;
    const std::string shorter =
        pattern.ends_with(".*") ? pattern.substr(0, pattern.size() - 2) : pattern;
    for (const std::string& glob : {pattern, pattern + "l", shorter})
        for (const StarFill& fill : {StarFill{"x", ""}, StarFill{"", ""}, StarFill{"x", "x"}}) {
            std::string name = nameFrom(glob, fill);
            if (!name.empty() && !name.starts_with('.') && matchesPagePattern(name, pattern))
                names.push_back(std::move(name));
        }
    return names;
}

} // namespace

std::string backupSuffixRefusal(const std::string& suffix,
                                const std::vector<std::string>& patterns) {
    if (suffix.empty())
        return messages::backupSuffixEmpty();
    if (suffix.find_first_of(std::string("/\0", 2)) != std::string::npos)
        return messages::backupSuffixNotAName(suffix);
    for (const std::string& pattern : patterns)
        for (const std::string& page : pagesTakenBy(pattern))
            for (const std::string& taking : patterns)
                if (matchesPagePattern(page + suffix, taking))
                    return messages::backupSuffixMakesPages(suffix, page + suffix, taking);
    return {};
}

} // namespace wendrix
