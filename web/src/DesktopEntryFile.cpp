#include "wendrix/web/DesktopEntryFile.h"

#include <fstream>

namespace wendrix::web {
namespace {

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::string unescaped(std::string_view value) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char next = i + 1 < value.size() ? value[i + 1] : '\0';
        const std::string_view codes = "sntr\\";
        const std::size_t code = next ? codes.find(next) : std::string_view::npos;
        if (value[i] != '\\' || code == std::string_view::npos) {
            text += value[i];
            continue;
        }
        text += " \n\t\r\\"[code];
        ++i;
    }
    return text;
}

} // namespace

std::map<std::string, std::string, std::less<>>
readDesktopSection(const std::filesystem::path& file, std::string_view section) {
    std::map<std::string, std::string, std::less<>> keys;
    std::ifstream in(file, std::ios::binary);
    bool inSection = false;
    for (std::string raw; std::getline(in, raw);) {
        const std::string_view line = trimmed(raw);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            inSection = line.size() == section.size() + 2 && line.back() == ']' &&
                        line.substr(1, section.size()) == section;
            continue;
        }
        const std::size_t equals = line.find('=');
        // try_emplace keeps the first value when a key is repeated.
        if (inSection && equals != std::string_view::npos)
            keys.try_emplace(std::string(trimmed(line.substr(0, equals))),
                             unescaped(trimmed(line.substr(equals + 1))));
    }
    return keys;
}

} // namespace wendrix::web
