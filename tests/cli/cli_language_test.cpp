// wendrix-cli speaks the language its environment names, as terminal programs do: its page
// lines and summary, the engine's messages, its usage errors and its help. The help under
// LC_ALL=C, from which the manual page is made, stays English.
#include "CliFixtures.h"
#include "support/Catalogue.h"
#include "support/ThirdLanguage.h"

#include <clocale>
#include <gtest/gtest.h>
#include <locale.h>
#include <sys/stat.h>

namespace wendrix::testing {
namespace {

// One environment and whether Dutch is expected under it. PrintTo lets GoogleTest show a failing
// case by its name instead of a dump of its bytes.
struct LanguageCase {
    const char* name;
    friend void PrintTo(const LanguageCase& c, std::ostream* out) { *out << c.name; }
    std::vector<std::pair<std::string, std::string>> environment;
    bool dutch;
};

// The cases pin which variable wins. LANGUAGE goes before LANG, so "nl:en" gives Dutch under an
// English locale, but LC_ALL=C switches translation off even with LANGUAGE set.
const LanguageCase languageCases[] = {
    {"lang_dutch", {{"LANG", "nl_NL.UTF-8"}}, true},
    {"lang_c", {{"LANG", "C"}}, false},
    {"lc_messages_dutch", {{"LC_MESSAGES", "nl_NL.UTF-8"}}, true},
    {"language_list_first", {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "nl:en"}}, true},
    {"lc_all_c_over_all", {{"LANG", "nl_NL.UTF-8"}, {"LANGUAGE", "nl"}, {"LC_ALL", "C"}}, false},
};

class cli_language : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(cli_language, speaks_in_its_page_lines_summary_messages_and_usage_errors) {
    const LanguageCase& c = GetParam();
    // Expected lines are built through t from the English text, so one test body serves both
    // languages and holds no Dutch of its own.
    const ShownTexts t(c.dutch);
    CliSite s;
    plant(s.site, {{"a.htm", "old\n"}, {"b.htm", "old old\n"}});
    // A named pipe matches as a page by its name but is no regular file. Opening one to read would
    // wait for a writer, so the run has to turn it away by its kind.
    ASSERT_EQ(::mkfifo((s.site / "c.htm").c_str(), 0600), 0);
    Session session = s.session();
    session.environment.insert(session.environment.end(), c.environment.begin(),
                               c.environment.end());

    const Outcome run = runCli({"old", "new", s.site.string()}, session);

    EXPECT_EQ(run.status, 2) << "a page that could not be handled";
    // The number picks the singular or plural form, while the string in braces is what replaces
    // %1; both must be given.
    const std::string one = t.plural("%1 replacement", 1, {"1"});
    const std::string two = t.plural("%1 replacement", 2, {"2"});
    // The pipe is not counted: 1 + 2 replacements in 2 pages of 1 directory. The total is put
    // together from three plurals, each with its own form.
    for (const std::string& line :
         {t("%1: %2", {(s.site / "a.htm").string(), one}),
          t("%1: %2", {(s.site / "b.htm").string(), two}),
          t("%1 in %2, %3", {t.plural("%1 replacement", 3, {"3"}), t.plural("%1 page", 2, {"2"}),
                             t.plural("%1 directory", 1, {"1"})})})
        EXPECT_NE(run.out.find(line + "\n"), std::string::npos) << line << "\nin\n" << run.out;
    const std::string notPage = "wendrix-cli: " + (s.site / "c.htm").string() + ": " +
                                t("not a regular file, so it was left alone") + "\n";
    EXPECT_NE(run.err.find(notPage), std::string::npos) << run.err;

    const Outcome wrong = runCli({"--frobnicate", "old", "new", s.site.string()}, session);
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err,
              "wendrix-cli: " +
                  t.plural("The following argument was not expected: %1", 1, {"--frobnicate"}) +
                  "\n" + t("Run with --help for more information.") + "\n");
    // CLI11's own usage errors, worded by the catalogue.
    const struct {
        // The command line and the first line it must answer with. The option is given as -E but
        // the message names it --regex, so the long name is expected whichever was typed.
        std::vector<std::string> args;
        std::string says;
    } usageErrors[] = {
        {{"--address", "-E", "old", "new", s.site.string()},
         t("%1 cannot be used with %2", {"--regex", "--address"})},
        {{"--in-scripts", "old", "new", s.site.string()},
         t("%1 needs %2", {"--in-scripts", "--links-only"})},
        {{"old"}, t("%1 is required", {"REPLACE"})},
    };
    for (const auto& usage : usageErrors) {
        const Outcome refused = runCli(usage.args, session);
        EXPECT_EQ(refused.status, 2) << usage.says;
        EXPECT_EQ(refused.err.substr(0, refused.err.find('\n')), "wendrix-cli: " + usage.says);
    }

    const Outcome help = runCli({"--help"}, session);
    EXPECT_EQ(help.status, 0);
    for (const std::string& part :
         {t("Options") + ":", t("Print this help message and exit"), t("the text to find"),
          t("Usage: wendrix-cli [OPTIONS] SEARCH REPLACE [PATH...]")})
        EXPECT_NE(help.out.find(part), std::string::npos) << part << "\nin\n" << help.out;
}

// The last argument names each test after its case. GoogleTest takes only letters, digits and
// underscores there, and each name must be different, so a new case has to keep to that.
INSTANTIATE_TEST_SUITE_P(environments, cli_language, ::testing::ValuesIn(languageCases),
                         [](const auto& info) { return std::string(info.param.name); });

bool localeInstalled(const char* name) {
    // newlocale looks the locale up without changing the one this process runs in, and returns a
    // null handle where the system does not have it. Only the character part is asked for.
    const locale_t locale = ::newlocale(LC_CTYPE_MASK, name, locale_t{});
    if (locale)
        ::freelocale(locale);
    return locale != locale_t{};
}

// LANG names the characters too: in nl_NL.UTF-8 a page's name in UTF-8 is printed as it is,
// beside Dutch words, where in the C locale it is quoted.
TEST(cli_language_locale, a_dutch_locale_prints_its_own_characters_unquoted) {
    if (!localeInstalled("nl_NL.UTF-8"))
        GTEST_SKIP() << "the locale nl_NL.UTF-8 is not installed (scripts/install-deps.sh "
                        "generates it)";
    const ShownTexts t(true);
    CliSite s;
    plant(s.site, {{"caf\xC3\xA9.htm", "old\n"}});
    Session session = s.session();
    session.environment.emplace_back("LANG", "nl_NL.UTF-8");
    const Outcome run = runCli({"old", "new", s.site.string()}, session);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(t("%1: %2", {(s.site / "caf\xC3\xA9.htm").string(),
                                        t.plural("%1 replacement", 1, {"1"})}) +
                           "\n"),
              std::string::npos)
        << run.out;

    // back() is the LANG entry added above, so this replaces it instead of adding a second one.
    session.environment.back().second = "C";
    // The first run has already turned "old" into "new"; without planting the page again the
    // second run would find nothing and print no page line.
    plant(s.site, {{"caf\xC3\xA9.htm", "old\n"}});
    const Outcome quoted = runCli({"old", "new", s.site.string()}, session);
    // In the C locale the two bytes of the letter are shown in shell quoting as octal escapes:
    // \303 is C3 and \251 is A9. The words around them are English again.
    EXPECT_NE(quoted.out.find("caf'$'\\303\\251''.htm': 1 replacement\n"), std::string::npos)
        << quoted.out;
}

// help2man reads --help in the C locale: whatever the builder's language, the manual page
// is English.
TEST(cli_language_help, the_help_of_the_manual_page_is_english) {
    Session session;
    // Both Dutch settings are there to be overruled by LC_ALL. The expected texts are written out
    // in English, not fetched through a catalogue.
    session.environment = {{"LANG", "nl_NL.UTF-8"}, {"LANGUAGE", "nl"}, {"LC_ALL", "C"}};
    const Outcome help = runCli({"--help"}, session);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Options:\n"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("Usage: wendrix-cli [OPTIONS] SEARCH REPLACE"), std::string::npos);
    EXPECT_NE(help.out.find("Exit status: 0 when something was replaced"), std::string::npos);
}

// A third language is one more catalogue beside the program: wendrix-cli follows LANG into
// it, and what it leaves untranslated stays English.
TEST(cli_language_third, a_further_catalogue_beside_the_program_is_spoken) {
    namespace fs = std::filesystem;
    TempDir program;
    const fs::path built = WENDRIX_CLI_PATH;
    // The program looks for its catalogues beside itself, so a copy in its own folder can be given
    // German without adding to the build folder, whose tests share one locale directory.
    fs::copy_file(built, program / "wendrix-cli");
    ASSERT_TRUE(addGerman(program.path(), built.parent_path() / "locale"));
    CliSite s;
    plant(s.site, {{"a.htm", "old\n"}});
    Session session = s.session();
    session.environment.emplace_back("LANG", "de_DE.UTF-8");
    const Outcome german =
        runProgram((program / "wendrix-cli").string(), {"old", "new", s.site.string()}, session);
    EXPECT_EQ(german.status, 0) << german.err;
    EXPECT_NE(german.out.find((s.site / "a.htm").string() + ": 1 Ersetzung\n"), std::string::npos)
        << german.out;
    // Translation goes message by message: the replacements are in German, while pages and
    // directories, which the catalogue lacks, fall back to English within the same line.
    EXPECT_NE(german.out.find("1 Ersetzung in 1 page, 1 directory\n"), std::string::npos)
        << german.out;
}

} // namespace
} // namespace wendrix::testing
