#pragma once
// Every text a user reads goes through here. The program holds them in English; other
// languages come from gettext catalogues (po/<language>.po, made into .mo files when the
// program is built), which the engine and both front ends share. A new language is a new
// .po file.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix::text {

// Marks a text for the catalogue where it is written down but shown elsewhere, through tr.
constexpr const char* N_(const char* english) {
    return english;
}

// The text in the language in use; english itself where the catalogue has none.
const char* tr(const char* english);
// The form for count: one for 1 and many otherwise in English; the language's own rule else.
const char* trn(const char* one, const char* many, std::int64_t count);

// pattern with "%1", "%2", ... replaced by the arguments in that order; "%%" is "%". The
// order of the pieces is the translator's: a language may put %2 before %1.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> arguments);

// The catalogues of the program in programDirectory: beside it (the build tree), else where
// they are installed relative to it. Before any text is translated.
void findCatalogues(const std::string& programDirectory);

// Switches every text at once: a language code ("nl"), or "" for English.
void useLanguage(const std::string& language);
// The language in use: "" for English.
const std::string& languageInUse();

// The language a terminal program follows: the locale (LC_ALL, then LC_MESSAGES, then LANG)
// decides, and LANGUAGE, a list such as "nl:de", comes first unless the locale is C or
// POSIX. Only a language the catalogues hold counts; "" for English.
std::string languageOfEnvironment();

// LANGUAGE as the user set it (nullopt: unset). The program sets its own to switch texts;
// a program it starts gets the user's back.
std::optional<std::string> usersLanguageVariable();

// While it lives, LANGUAGE in the environment is the user's own again, for a program started
// meanwhile by code that takes the environment as it is (QDesktopServices); the program's own
// comes back when it ends. Nothing is to be translated meanwhile.
class UsersLanguageForPrograms {
public:
    UsersLanguageForPrograms();
    ~UsersLanguageForPrograms();
    UsersLanguageForPrograms(const UsersLanguageForPrograms&) = delete;
    UsersLanguageForPrograms& operator=(const UsersLanguageForPrograms&) = delete;
};

// The languages of the catalogues found, English not among them.
std::vector<std::string> catalogueLanguages();

// english in language, whichever language is in use (which it leaves as it was).
std::string inLanguage(const std::string& language, const char* english);

} // namespace wendrix::text
