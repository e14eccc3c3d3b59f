#include "wendrix/text/Text.h"

#include "info/ProgramInfo.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <libintl.h>
#include <optional>

namespace wendrix::text {

namespace {

constexpr const char* domain = "wendrix";

struct Catalogues {
    std::string directory; // holds <language>/LC_MESSAGES/wendrix.mo
    std::string language;
    bool switched = false;                    // LANGUAGE is the program's own since
    std::optional<std::string> userLanguages; // what it was before
};

Catalogues& catalogues() {
    static Catalogues state;
    return state;
}

bool holds(const std::filesystem::path& directory) {
    std::error_code ec;
    return std::filesystem::is_directory(directory, ec);
}

// The language of a locale name: "nl" of "nl_NL.UTF-8"; empty for C and POSIX.
std::string languageOfLocale(std::string_view locale) {
    const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    if (language == "C" || language == "POSIX")
        return {};
    return std::string(language);
}

bool isCatalogued(const std::string& language) {
    if (language.empty() || language == "en")
        return false;
    for (const std::string& known : catalogueLanguages())
        if (known == language)
            return true;
    return false;
}

} // namespace

const char* tr(const char* english) {
    return ::dgettext(domain, english);
}

const char* trn(const char* one, const char* many, std::int64_t count) {
    return ::dngettext(domain, one, many, static_cast<unsigned long>(count < 0 ? -count : count));
}

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
    std::string filled;
    filled.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (pattern[i] == '%' && next == '%') {
            filled += '%';
            ++i;
        } else if (pattern[i] == '%' && next >= '1' && next <= '9' &&
                   static_cast<std::size_t>(next - '1') < arguments.size()) {
            filled.append(*(arguments.begin() + (next - '1')));
            ++i;
        } else {
            filled += pattern[i];
        }
    }
    return filled;
}

void findCatalogues(const std::string& programDirectory) {
    const std::filesystem::path beside = std::filesystem::path(programDirectory) / "locale";
    const std::filesystem::path installed =
        (std::filesystem::path(programDirectory) / std::string(installedLocaleDirectory))
            .lexically_normal();
    catalogues().directory = (holds(beside) ? beside : installed).string();
    ::bindtextdomain(domain, catalogues().directory.c_str());
    ::bind_textdomain_codeset(domain, "UTF-8");
}

namespace {

void setLanguageVariable(const std::optional<std::string>& list) {
    if (list)
        ::setenv("LANGUAGE", list->c_str(), 1);
    else
        ::unsetenv("LANGUAGE");
    ::textdomain(::textdomain(nullptr)); // forgets the texts of the language before
}

} // namespace

// gettext reads LANGUAGE only where the messages' locale is not C; C.UTF-8, which every
// glibc has built in, is not, and it needs no locale of the language to be installed.
// The first call comes before any thread; a later one replaces the variable's value, which
// glibc does without freeing the old one, so that a thread reading it meanwhile (a message
// of the journal's upkeep) reads the one or the other.
void useLanguage(const std::string& language) {
    Catalogues& state = catalogues();
    if (!state.switched) {
        if (const char* list = std::getenv("LANGUAGE"))
            state.userLanguages = list;
        state.switched = true;
    }
    state.language = language == "en" ? std::string() : language;
    ::setlocale(LC_MESSAGES, "C.UTF-8");
    setLanguageVariable(state.language.empty() ? "en" : state.language);
}

const std::string& languageInUse() {
    return catalogues().language;
}

std::string languageOfEnvironment() {
    std::string locale;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) {
            locale = value;
            break;
        }
    const std::string fromLocale = languageOfLocale(locale);
    if (fromLocale.empty() && !locale.empty())
        return {}; // C or POSIX: English, whatever LANGUAGE says
    const std::optional<std::string> list = usersLanguageVariable();
    if (list && !list->empty() && !locale.empty()) {
        std::string_view rest = *list;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            std::string language = languageOfLocale(rest.substr(0, colon));
            if (language == "en")
                return {};
            if (isCatalogued(language))
                return language;
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    return isCatalogued(fromLocale) ? fromLocale : std::string();
}

std::optional<std::string> usersLanguageVariable() {
    const Catalogues& state = catalogues();
    if (state.switched)
        return state.userLanguages;
    const char* list = std::getenv("LANGUAGE");
    return list ? std::optional<std::string>(list) : std::nullopt;
}

UsersLanguageForPrograms::UsersLanguageForPrograms() {
    if (catalogues().switched)
        setLanguageVariable(catalogues().userLanguages);
}

UsersLanguageForPrograms::~UsersLanguageForPrograms() {
    if (catalogues().switched)
        useLanguage(catalogues().language);
}

std::vector<std::string> catalogueLanguages() {
    std::vector<std::string> languages;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(catalogues().directory, ec)) {
        const std::filesystem::path mo = entry.path() / "LC_MESSAGES" / "wendrix.mo";
        if (std::filesystem::is_regular_file(mo, ec))
            languages.push_back(entry.path().filename().string());
    }
    std::sort(languages.begin(), languages.end());
    return languages;
}

std::string inLanguage(const std::string& language, const char* english) {
    // A copy, not a reference: useLanguage changes the string languageInUse refers to.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
    const std::string inUse = languageInUse();
    useLanguage(language);
    std::string text = tr(english);
    useLanguage(inUse);
    return text;
}

} // namespace wendrix::text
