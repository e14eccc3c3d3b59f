/*
 * Picks how a page is read from the last segment of its path alone, ASCII case ignored, with HTML
 * for a name that nothing matches.
 */
#include "wendrix/scope/PageKind.h"

#include "wendrix/encoding/AsciiText.h"

#include <algorithm>

namespace wendrix {

namespace {

// lowered is in lower case already.
bool endsWithLowered(std::string_view name, std::string_view lowered) {
    return name.size() >= lowered.size() &&
           std::equal(lowered.begin(), lowered.end(), name.end() - lowered.size(),
                      [](char low, char c) { return lowerAscii(c) == low; });
}

} // namespace

PageKind pageKindNamed(std::string_view path) {
    // Without a "/" rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
    const std::string_view name = path.substr(path.rfind('/') + 1);
    if (endsWithLowered(name, ".css"))
        return PageKind::StyleSheet;
    if (endsWithLowered(name, ".xml"))
        return PageKind::Xml;
    constexpr std::string_view robots = "robots.txt";
    // Equal sizes make the suffix test one of the whole name: "myrobots.txt" stays Html.
    if (name.size() == robots.size() && endsWithLowered(name, robots))
        return PageKind::RobotsTxt;
    return PageKind::Html;
}

} // namespace wendrix
