// The texts' catalogues: which language a terminal program takes from its environment, and
// how a translated text is filled in.
#include "support/Catalogue.h"
#include "support/ScopedEnvironment.h"
#include "wendrix/text/Text.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace wendrix::testing {
namespace {

// Follows the link to the running test program, so the directory is found whatever the working
// directory is.
std::string ownDirectory() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().string();
}

// A piece is chosen by its number, not its position, so a translation may reorder or repeat
// pieces. %% gives one percent sign, and a number without a piece stays as written.
TEST(text, fills_numbered_pieces_in_the_translators_order) {
    EXPECT_EQ(text::fill("%1 of %2", {"3", "7"}), "3 of 7");
    EXPECT_EQ(text::fill("%2 van %1", {"3", "7"}), "7 van 3");
    EXPECT_EQ(text::fill("100%% of %1, %3", {"it"}), "100% of it, %3") << "no third piece";
    EXPECT_EQ(text::fill("%1%1", {"ab"}), "abab");
}

// Null and "" differ here: a null variable is removed from the environment, while "" in chosen
// means that no catalogue is used.
struct EnvironmentCase {
    const char* languageList; // LANGUAGE; null for unset
    const char* all;          // LC_ALL
    const char* messages;     // LC_MESSAGES
    const char* lang;         // LANG
    const char* chosen;       // "" for English
};

// The catalogues must be found first, since the choice depends on which languages exist: de is
// passed over in "de:nl" because it has none.
TEST(text, follows_the_environment_as_terminal_programs_do) {
    text::findCatalogues(ownDirectory());
    ASSERT_EQ(text::catalogueLanguages(), std::vector<std::string>{"nl"})
        << "the build puts the catalogues beside the tests";
    // LC_ALL goes before LC_MESSAGES, and that before LANG. LANGUAGE overrides the language they
    // give, but not when the locale is C, POSIX or unset. Its list is read from the left, and en
    // ends the search although it has no catalogue: "en:nl" gives English.
    const EnvironmentCase cases[] = {
        {nullptr, nullptr, nullptr, nullptr, ""},
        {nullptr, nullptr, nullptr, "nl_NL.UTF-8", "nl"},
        {nullptr, nullptr, nullptr, "nl_BE", "nl"},
        {nullptr, nullptr, nullptr, "en_GB.UTF-8", ""},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", ""},
        {nullptr, "C", nullptr, "nl_NL.UTF-8", ""},
        {nullptr, nullptr, "nl_NL.UTF-8", "en_US.UTF-8", "nl"},
        {nullptr, "en_US.UTF-8", "nl_NL.UTF-8", "nl_NL.UTF-8", ""},
        {"nl:en", nullptr, nullptr, "en_US.UTF-8", "nl"},
        {"de:nl", nullptr, nullptr, "en_US.UTF-8", "nl"},
        {"en:nl", nullptr, nullptr, "nl_NL.UTF-8", ""},
        {"nl", nullptr, nullptr, "C", ""},
        {"nl", "POSIX", nullptr, nullptr, ""},
        {"nl", nullptr, nullptr, nullptr, ""},
    };
    for (const EnvironmentCase& c : cases) {
        ScopedEnvironment environment;
        // Each case sets or removes all four variables, so nothing from the environment the tests
        // were started in can decide the result.
        const auto set = [&](const char* name, const char* value) {
            if (value)
                environment.set(name, value);
            else
                environment.unset(name);
        };
        set("LANGUAGE", c.languageList);
        set("LC_ALL", c.all);
        set("LC_MESSAGES", c.messages);
        set("LANG", c.lang);
        EXPECT_EQ(text::languageOfEnvironment(), c.chosen)
            << (c.languageList ? c.languageList : "-") << " " << (c.all ? c.all : "-") << " "
            << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
    }
}

// The window switches every text at once, and a program it starts meanwhile gets the user's
// own LANGUAGE, whatever the window speaks. (The user's LANGUAGE is the one before the first
// switch, so this test comes last.)
TEST(text, switches_every_text_at_run_time_and_starts_programs_in_the_users_language) {
    text::findCatalogues(ownDirectory());
    // This has to come before the first switch, because the value found then is kept as the user's
    // own.
    ScopedEnvironment environment("LANGUAGE", "de:fr");
    {
        const ScopedLanguage dutch("nl");
        EXPECT_STREQ(text::tr("&File"), "&Beheer");
        // The count picks the singular or plural form but is not filled in: %1 is still in the
        // result, for text::fill to replace.
        EXPECT_STREQ(text::trn("%1 page", "%1 pages", 1), "%1 pagina");
        EXPECT_STREQ(text::trn("%1 page", "%1 pages", 2), "%1 pagina's");
        // A text without a translation comes back unchanged.
        EXPECT_STREQ(text::tr("a text of no catalogue"), "a text of no catalogue");
        EXPECT_EQ(text::languageInUse(), "nl");
        {
            // While this object lives, the environment holds the user's LANGUAGE again, so a
            // program started in its scope inherits "de:fr". Its end must bring back Dutch, which
            // the next check of "&File" shows.
            const text::UsersLanguageForPrograms forPrograms;
            EXPECT_STREQ(std::getenv("LANGUAGE"), "de:fr");
        }
        EXPECT_STREQ(text::tr("&File"), "&Beheer") << "the program's own once it ends";
        EXPECT_EQ(text::usersLanguageVariable(), "de:fr");
        // The empty name selects the texts as written in the source, plural forms included.
        text::useLanguage("");
        EXPECT_STREQ(text::tr("&File"), "&File");
        EXPECT_STREQ(text::trn("%1 page", "%1 pages", 2), "%1 pages");
        text::useLanguage("nl");
        EXPECT_STREQ(text::tr("&File"), "&Beheer");
    }
    // Dutch was in use when the block ended, so it is the end of the ScopedLanguage that brings
    // English back.
    EXPECT_STREQ(text::tr("&File"), "&File");
}

} // namespace
} // namespace wendrix::testing
