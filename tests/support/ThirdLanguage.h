#pragma once
// A third language added as a translator adds one, a .po file made into a catalogue by
// msgfmt, beside the build's own catalogues: what a program that finds its catalogues there
// shows of it. German, with a few texts; the rest stays English.

#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace wendrix::testing {

inline constexpr const char* germanCatalogue = R"(msgid ""
msgstr ""
"Project-Id-Version: wendrix\n"
"PO-Revision-Date: 2026-12-24 12:00+0000\n"
"Last-Translator: Wendrix <torvel@dururavivo.nl>\n"
"Language-Team: German\n"
"Language: de\n"
"MIME-Version: 1.0\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Content-Transfer-Encoding: 8bit\n"
"Plural-Forms: nplurals=2; plural=(n != 1);\n"

msgid "&Language of this catalogue"
msgstr "&Deutsch"

msgid "&File"
msgstr "&Datei"

msgid "%1 replacement"
msgid_plural "%1 replacements"
msgstr[0] "%1 Ersetzung"
msgstr[1] "%1 Ersetzungen"
)";

// directory/locale holds the catalogues of builtLocale and a German one; false when msgfmt
// refused it.
inline bool addGerman(const std::filesystem::path& directory,
                      const std::filesystem::path& builtLocale) {
    namespace fs = std::filesystem;
    fs::copy(builtLocale, directory / "locale", fs::copy_options::recursive);
    fs::create_directories(directory / "locale" / "de" / "LC_MESSAGES");
    writeFile(directory / "de.po", germanCatalogue);
    const std::string command = std::string(WENDRIX_MSGFMT) + " --check --output-file='" +
                                (directory / "locale/de/LC_MESSAGES/wendrix.mo").string() + "' '" +
                                (directory / "de.po").string() + "'";
    return std::system(command.c_str()) == 0;
}

} // namespace wendrix::testing
