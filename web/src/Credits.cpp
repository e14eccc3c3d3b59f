#include "wendrix/web/Credits.h"

#include "info/ProgramInfo.h"
#include "wendrix/text/Text.h"

#include <array>

namespace wendrix::web {
namespace {

// Scheme, host and port of the maker's web server, chosen when the program is built.
constexpr std::string_view webServerBase = WENDRIX_WEB_SERVER_BASE;
// Chosen beside it, where the packages' metadata takes it from too.
constexpr std::string_view homePagePath = WENDRIX_HOME_PAGE_PATH;

std::string onServer(std::string_view path) {
    std::string address(webServerBase);
    address += path;
    return address;
}

} // namespace

std::string downloadAddress() {
    return onServer("/Documents/wendrix.zip");
}

std::string homePageAddress() {
    return onServer(homePagePath);
}

std::string aboutText(std::string_view lineBreak) {
    const std::array<std::string, 5> lines{
        "TORVEL Dururavivo",
        text::tr("Copyright (c) TORVEL Dururavivo"),
        // TRANSLATORS: %1 is the version with a blank on either side, " v0.3 ".
        text::fill(text::tr("version: %1"), {versionCaption}),
        "",
        text::tr("* free software *"),
    };
    std::string text = lines.front();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        text += lineBreak;
        text += lines[i];
    }
    return text;
}

} // namespace wendrix::web
