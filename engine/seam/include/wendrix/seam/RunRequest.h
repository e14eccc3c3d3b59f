#pragma once

#include "wendrix/text/Text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wendrix {

inline constexpr const char* defaultPagePattern = "*.htm";

// Pairs of texts for one run, as a front end read them: one pair a line, the search text and
// its replacement separated by a tab, "#" lines and blank lines skipped, UTF-8. origin names
// where they came from in messages: a file's name, or "standard input".
struct PairsText {
    std::string origin;
    std::string text;
};

// Where a run keeps what lets it be undone: a journal of every page it replaced, or only the
// names of the copies it makes, so that a killed run's are removed by the next.
enum class Journaling { Full, CopiesOnly };

// How the texts are matched, besides the texts themselves: the flags every store of a run's
// matching (a plan, the journal, the list of runs) names through matchFlags below.
struct MatchFlags {
    bool caseSensitive = false; // otherwise ASCII letters match in either case
    // The search texts are PCRE2 patterns and the replacements take $1, ${name} and $$;
    // without caseSensitive a pattern matches letters of any script in either case.
    bool regex = false;
    // The texts are web addresses, found in every form a page writes one (any scheme's case,
    // with or without "www.", escaped for JSON, percent-encoded, as character references)
    // and only at a host's and a path segment's boundaries; never with regex or wholeWords.
    // Hosts match in either case and paths in exact case, whatever caseSensitive says.
    bool address = false;
    // A match counts only where neither neighbour is a letter or digit of any script, or "_".
    bool wholeWords = false;
    // A match counts only inside the places where a page holds addresses (link attributes,
    // a refresh's and the social meta's content, CSS url() and @import, a sitemap's <loc>, a
    // robots.txt's Sitemap: lines), the page read as a browser's tokenizer reads it; never in
    // text, comments, <code>, <pre> or <textarea>.
    bool linksOnly = false;
    // With linksOnly: also the string literals of scripts and of inline event handlers.
    bool inScripts = false;
    friend bool operator==(const MatchFlags&, const MatchFlags&) = default;
};

// What to match: the texts exactly as the user typed them, and how.
struct MatchRequest : MatchFlags {
    std::string searchText; // as typed, in UTF-8
    std::string replaceText;
    // Several pairs tried together, in place of searchText and replaceText.
    std::optional<PairsText> pairs;
    std::optional<std::string> forcedEncoding; // an encoding label for every page
    // Replacements made in each page at most; 0: no limit.
    std::int64_t maxReplacements = 0;
    // In address mode, the site's own address as typed: a path alone of the pairs stands for
    // it in every form.
    std::optional<std::string> site;
    // In address mode, the pairs are a redirect map in this format ("tsv", "csv", "apache",
    // "nginx", "netlify"); none: recognised. strictMap: a rule the map's reader cannot take
    // whole refuses the map, rather than being left out and listed.
    std::optional<std::string> mapFormat;
    bool strictMap = false;
};

// Where: which directories and which of their pages.
struct PlaceRequest {
    bool includeSubdirectories = false;
    std::int64_t depth = 0; // levels of sub-directories, with includeSubdirectories
    bool askDepth = false;  // with includeSubdirectories, the depth is asked first
    std::vector<std::string> patterns{defaultPagePattern};
    // Globs of what the walk and the listing leave out, matched in exact case: pages and
    // directories by excludes, directories alone by excludedDirectories; a glob with a "/"
    // is a path below the start (ExcludeGlob.h). ".git", ".svn" and ".hg" are never entered
    // in any case.
    std::vector<std::string> excludes;
    std::vector<std::string> excludedDirectories;
    // Pages named on their own: only these entries of the run's directory, whatever their
    // names, and no sub-directories. Empty: the directory's pages by patterns.
    std::vector<std::string> pageNames;
};

// The redirect rules a run in address mode writes from its map once its pages are done: the
// server's format ("apache", "nginx", "netlify") and the file, as typed.
struct RulesOutput {
    std::string format;
    std::string file;
    friend bool operator==(const RulesOutput&, const RulesOutput&) = default;
};

// How: what is asked, told, kept and written, and how fast.
struct MannerRequest {
    bool confirmEach = false; // a question before each replacement and each save
    bool reportWhenDone = false;
    bool keepBackup = false;
    // A backup of each page beside it before it is replaced, named the page's name and this
    // (sed -i.bak's way), with the page's metadata; empty: none. A suffix that
    // backupSuffixRefusal refuses is refused with the run.
    std::string backupSuffix;
    bool dryRun = false; // count and show, but write nothing at all, and keep no journal
    Journaling journaling = Journaling::Full;
    // A changed page keeps its old modification time.
    bool keepTimes = false;
    // Pages worked side by side where nothing is asked; 0: as many as the processors
    // this process may use (WENDRIX_THREADS sets it too).
    std::size_t threads = 0;
    std::optional<RulesOutput> rules;
};

// Everything a run is asked to do. A front end fills one and hands it over; the run only
// reads it, and how the texts are matched in a page is the engine's to decide when the run
// starts. A new option of a run goes into its group here.
struct RunRequest {
    MatchRequest match;
    PlaceRequest where;
    MannerRequest how;
};

// Each flag of MatchFlags as every store of a run names it: a new flag is one more row here.
struct MatchFlagName {
    bool MatchFlags::*flag;
    const char* planField;   // in a plan's options; null: a flag of the mode, named by its mode
    const char* journalWord; // among the flags of a run in the journal's manifest
    const char* listedAs;    // in the list of runs, through the catalogue
    bool listedWhenSet;      // listed when set, or (for the default of wendrix-cli) when not
};

inline constexpr MatchFlagName matchFlags[] = {
    {&MatchFlags::regex, nullptr, "regex", text::N_("regex"), true},
    {&MatchFlags::address, nullptr, "address", text::N_("address"), true},
    {&MatchFlags::wholeWords, "whole_words", "words", text::N_("whole words"), true},
    {&MatchFlags::linksOnly, "links_only", "links", text::N_("links only"), true},
    {&MatchFlags::inScripts, "in_scripts", "scripts", text::N_("in scripts"), true},
    // Listed where the run ignored case, as -i asks: exact case is wendrix-cli's default.
    {&MatchFlags::caseSensitive, "case_sensitive", "case", text::N_("either case"), false},
};

// How the search texts are taken: as they are typed, as PCRE2 patterns, or as web addresses.
// A plan and --json name it in one field, with the words of textModes.
enum class TextMode { Literal, Regex, Address };

struct TextModeName {
    TextMode mode;
    const char* stored; // the value of a plan's and of --json's "mode"
};

inline constexpr TextModeName textModes[] = {
    {TextMode::Literal, "literal"},
    {TextMode::Regex, "regex"},
    {TextMode::Address, "address"},
};

// Flags that ask for both regex and address, which the engine refuses, name the address.
inline TextMode textModeOf(const MatchFlags& flags) {
    if (flags.address)
        return TextMode::Address;
    return flags.regex ? TextMode::Regex : TextMode::Literal;
}

inline void setTextMode(MatchFlags& flags, TextMode mode) {
    flags.regex = mode == TextMode::Regex;
    flags.address = mode == TextMode::Address;
}

inline const char* storedName(TextMode mode) {
    for (const TextModeName& named : textModes)
        if (named.mode == mode)
            return named.stored;
    return textModes[0].stored;
}

inline std::optional<TextMode> textModeStoredAs(std::string_view name) {
    for (const TextModeName& named : textModes)
        if (named.stored == name)
            return named.mode;
    return std::nullopt;
}

} // namespace wendrix
