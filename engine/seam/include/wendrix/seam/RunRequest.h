#pragma once

#include <cstdint>
#include <optional>
#include <string>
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

// Everything a run is asked to do: the texts exactly as the user typed them, and every
// option. A front end fills one and hands it over; how the texts are matched in a page is
// the engine's to decide, when the run starts. A new option of a run goes here.
// Where a run keeps what lets it be undone: a journal of every page it replaced, or only the
// names of the copies it makes, so that a killed run's are removed by the next.
enum class Journaling { Full, CopiesOnly };

struct RunRequest {
    std::string searchText; // as typed, in UTF-8
    std::string replaceText;
    bool caseSensitive = false; // otherwise ASCII letters match in either case
    // The search texts are PCRE2 patterns and the replacements take $1, ${name} and $$;
    // without caseSensitive a pattern matches letters of any script in either case.
    bool regex = false;
    // A match counts only where neither neighbour is a letter or digit of any script, or "_".
    bool wholeWords = false;
    // Several pairs tried together, in place of searchText and replaceText.
    std::optional<PairsText> pairs;
    bool includeSubdirectories = false;
    std::int64_t depth = 0;   // levels of sub-directories, with includeSubdirectories
    bool askDepth = false;    // with includeSubdirectories, the depth is asked first
    bool confirmEach = false; // a question before each replacement and each save
    bool reportWhenDone = false;
    bool keepBackup = false;
    bool dryRun = false; // count and show, but write nothing at all, and keep no journal
    Journaling journaling = Journaling::Full;
    std::vector<std::string> patterns{defaultPagePattern};
    // Names the walk and the listing leave out, matched in exact case: pages and directories
    // by excludes, directories alone by excludedDirectories. ".git", ".svn" and ".hg" are
    // never entered in any case.
    std::vector<std::string> excludes;
    std::vector<std::string> excludedDirectories;
    // Pages named on their own: only these entries of the run's directory, whatever their
    // names, and no sub-directories. Empty: the directory's pages by patterns.
    std::vector<std::string> pageNames;
    // Replacements made in each page at most; 0: no limit.
    std::int64_t maxReplacements = 0;
    // A changed page keeps its old modification time.
    bool keepTimes = false;
    std::optional<std::string> forcedEncoding; // an encoding label for every page
    // Pages worked side by side where nothing is asked; 0: as many as the processors
    // this process may use (WENDRIX_THREADS sets it too).
    std::size_t threads = 0;
};

} // namespace wendrix
