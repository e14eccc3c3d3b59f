#pragma once
// The texts of a catalogue read from its .po file (or the template's .pot), as translators
// write them, for tests that hold what the program shows against the catalogue itself.

#include "wendrix/text/Text.h"

#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix::testing {

struct CatalogueEntry {
    std::string id;
    std::optional<std::string> plural; // msgid_plural
    std::vector<std::string> forms;    // msgstr, or msgstr[0], msgstr[1], ...
    bool fuzzy = false;
};

class Catalogue {
public:
    // The entries of a .po or .pot file; the header (msgid "") is left out.
    static Catalogue read(const std::string& path) {
        std::ifstream in(path);
        EXPECT_TRUE(in) << "cannot read " << path;
        Catalogue catalogue;
        CatalogueEntry entry;
        std::string* field = nullptr;
        bool started = false;
        const auto finish = [&] {
            if (started && !entry.id.empty())
                catalogue.entries_[entry.id] = entry;
            entry = {};
            field = nullptr;
            started = false;
        };
        for (std::string line; std::getline(in, line);) {
            if (line.empty()) {
                finish();
            } else if (line.starts_with("#,")) {
                entry.fuzzy = line.find("fuzzy") != std::string::npos;
            } else if (line.starts_with("#")) {
                continue;
            } else if (line.starts_with("msgid_plural ")) {
                entry.plural.emplace(unquoted(line.substr(13)));
                field = &*entry.plural;
            } else if (line.starts_with("msgid ")) {
                if (started && !entry.forms.empty())
                    finish();
                started = true;
                entry.id = unquoted(line.substr(6));
                field = &entry.id;
            } else if (line.starts_with("msgstr")) {
                entry.forms.push_back(unquoted(line.substr(line.find(' ') + 1)));
                field = &entry.forms.back();
            } else if (line.starts_with("\"") && field) {
                field->append(unquoted(line));
            } else {
                ADD_FAILURE() << path << ": cannot read the line " << line;
            }
        }
        finish();
        return catalogue;
    }

    static Catalogue dutch() { return read(WENDRIX_PO_DIR "/nl.po"); }

    const std::map<std::string, CatalogueEntry>& entries() const { return entries_; }

    // The entry of msgid; a test fails when there is none, or it is not translated.
    const CatalogueEntry* entry(const std::string& msgid) const {
        const auto found = entries_.find(msgid);
        if (found == entries_.end()) {
            ADD_FAILURE() << "the catalogue has no entry \"" << msgid << "\"";
            return nullptr;
        }
        const CatalogueEntry& entry = found->second;
        bool translated = !entry.fuzzy && !entry.forms.empty();
        for (const std::string& form : entry.forms)
            translated = translated && !form.empty();
        if (!translated) {
            ADD_FAILURE() << "the catalogue's entry \"" << msgid << "\" is not translated";
            return nullptr;
        }
        return &entry;
    }

private:
    static std::string unquoted(std::string_view quoted) {
        std::string text;
        EXPECT_TRUE(quoted.size() >= 2 && quoted.front() == '"' && quoted.back() == '"') << quoted;
        for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
            if (quoted[i] != '\\') {
                text += quoted[i];
                continue;
            }
            const char escaped = quoted[++i];
            text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
        }
        return text;
    }

    std::map<std::string, CatalogueEntry> entries_;
};

// What the program must show for a text in one language: English is the catalogue's msgid
// itself, another language its translation there (Dutch, the one catalogue so far). The
// entry must exist and be translated in either case, so that a text the program shows
// without an entry fails in both.
class ShownTexts {
public:
    explicit ShownTexts(bool dutch) : dutch_(dutch), catalogue_(Catalogue::dutch()) {}

    bool dutch() const { return dutch_; }

    std::string operator()(const std::string& english) const {
        const CatalogueEntry* entry = catalogue_.entry(english);
        if (!entry)
            return "<no entry: " + english + ">";
        return dutch_ ? entry->forms.front() : english;
    }
    // The form for count of a text with a plural; Dutch takes the first form for 1 alone.
    std::string plural(const std::string& one, std::int64_t count) const {
        const CatalogueEntry* entry = catalogue_.entry(one);
        if (!entry || !entry->plural || entry->forms.size() < 2)
            return "<no plural entry: " + one + ">";
        if (dutch_)
            return entry->forms[count == 1 ? 0 : 1];
        return count == 1 ? one : *entry->plural;
    }
    std::string operator()(const std::string& english,
                           std::initializer_list<std::string_view> pieces) const {
        return text::fill((*this)(english), pieces);
    }
    std::string plural(const std::string& one, std::int64_t count,
                       std::initializer_list<std::string_view> pieces) const {
        return text::fill(plural(one, count), pieces);
    }

private:
    bool dutch_;
    Catalogue catalogue_;
};

// Puts the program's texts in a language for one test, and back in English after it.
class ScopedLanguage {
public:
    explicit ScopedLanguage(const std::string& language) { text::useLanguage(language); }
    ~ScopedLanguage() { text::useLanguage(""); }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;
};

} // namespace wendrix::testing
