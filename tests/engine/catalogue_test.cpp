// The catalogues against the sources: every text the sources mark is in each language's
// catalogue and nothing else is, each translated whole, and the Dutch texts the program has
// always shown stay as they were.
#include "support/Catalogue.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <string>

namespace wendrix::testing {
namespace {

std::set<std::string> msgids(const Catalogue& catalogue) {
    std::set<std::string> ids;
    for (const auto& [id, entry] : catalogue.entries())
        ids.insert(id);
    return ids;
}

std::set<std::string> placeholders(const std::string& text) {
    std::set<std::string> found;
    static const std::regex piece("%[1-9]");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), piece);
         it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

std::string trailingBlanks(const std::string& text) {
    const std::size_t last = text.find_last_not_of(" \n");
    return last == std::string::npos ? text : text.substr(last + 1);
}

TEST(catalogues, hold_the_texts_of_the_sources_and_no_others) {
    const Catalogue sources = Catalogue::read(WENDRIX_POT);
    const Catalogue dutch = Catalogue::dutch();
    ASSERT_FALSE(sources.entries().empty());
    for (const std::string& id : msgids(sources))
        EXPECT_TRUE(dutch.entries().contains(id)) << "nl.po lacks \"" << id << "\"";
    for (const std::string& id : msgids(dutch))
        EXPECT_TRUE(sources.entries().contains(id))
            << "nl.po holds \"" << id << "\", which no source shows any more";
    for (const auto& [id, entry] : sources.entries()) {
        if (dutch.entries().contains(id)) {
            EXPECT_EQ(dutch.entries().at(id).plural, entry.plural) << id;
        }
    }
}

// A translation that drops a piece loses what the message names; one that drops the blanks
// at its end runs into what follows it (the system's description after "...: "); a caption
// that loses its & loses its key.
TEST(catalogues, translate_each_text_whole) {
    const Catalogue dutch = Catalogue::dutch();
    for (const auto& [id, entry] : dutch.entries()) {
        ASSERT_FALSE(entry.fuzzy) << id;
        ASSERT_EQ(entry.forms.size(), entry.plural ? 2u : 1u) << id;
        for (std::size_t i = 0; i < entry.forms.size(); ++i) {
            const std::string& form = entry.forms[i];
            EXPECT_FALSE(form.empty()) << id;
            EXPECT_EQ(placeholders(form), placeholders(i > 0 ? *entry.plural : id)) << id << "\n"
                                                                                    << form;
            EXPECT_EQ(trailingBlanks(form), trailingBlanks(id)) << id << "\n" << form;
            EXPECT_EQ(form.starts_with(' '), id.starts_with(' ')) << id << "\n" << form;
            EXPECT_EQ(form.find('&') != std::string::npos, id.find('&') != std::string::npos)
                << id << "\n"
                << form;
        }
    }
}

// The Dutch of the window's captions and of the messages that were written in Dutch.
TEST(catalogues, keep_the_dutch_texts_the_program_always_had) {
    const std::pair<const char*, const char*> kept[] = {
        {"search for", "zoeken naar"},
        {"replace with", "vervangen door"},
        {"search-directory", "zoek-directory"},
        {"&File", "&Beheer"},
        {"&Action", "&Actie"},
        {"&Options", "&Instellingen"},
        {"&Exit", "&Stoppen"},
        {"&Confermation", "&Bevestiging"},
        {"&Message", "&Melding"},
        {"&Copy", "&Kopie"},
        {"&Language", "&Taal"},
        {"&Dutch", "&Nederlands"},
        {"&English", "&Engels"},
        {"line:", "tekstregel:"},
        {"  replace by  ", "  vervangen door  "},
        {"Save all changes (%1)?", "Alle wijzigingen (%1) bewaren?"},
        {"Done... (number of changes: %1)", "Klaar... (aantal wijzigingen: %1)"},
        {"How many levels of sub-directories?", "hoeveel sub-directories??"},
        {"Sorry, at most %1 (sub)directories...", "Sorry, maximaal %1 (sub)directory's..."},
        {"version: %1", "versie: %1"},
    };
    const ShownTexts inDutch(true);
    for (const auto& [english, dutch] : kept)
        EXPECT_EQ(inDutch(english), dutch) << english;
}

} // namespace
} // namespace wendrix::testing
