#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace wendrix::cli {

// The depth of -r: as far down as the tree goes.
inline constexpr std::int64_t everyLevel = std::numeric_limits<std::int64_t>::max();

enum class ColorWhen { Auto, Always, Never };

// What the command line asks for, checked: the texts, the directories and the run's options.
struct CliOptions {
    std::string search;
    std::string replace;
    // Pages and directories, each checked to be one; none in filter mode.
    std::vector<std::string> paths;
    std::optional<std::string> files0From; // where paths came from, NUL-separated; "-": stdin
    bool filter = false;                   // standard input to standard output
    std::int64_t depth = 0;                // 0: the directory alone
    bool caseSensitive = true;             // -i turns it off
    bool regex = false;
    bool wholeWords = false;
    std::optional<std::string> pairsFile; // "-": standard input; then there is no SEARCH
    bool ask = false;
    bool backup = false;
    bool dryRun = false;
    bool diff = false;
    bool quiet = false;
    std::vector<std::string> patterns;
    std::vector<std::string> excludes;
    std::vector<std::string> excludedDirectories;
    std::int64_t maxCount = 0; // replacements in each page at most; 0: no limit
    bool keepTimes = false;
    ColorWhen color = ColorWhen::Auto;
    std::optional<std::string> encoding; // a label the engine knows
    std::size_t jobs = 0;                // pages worked side by side; 0: as the processors allow
    bool noJournal = false;
    bool finishUpkeep = false; // the helper a run leaves the dropping of old runs to
    bool listRuns = false;
    bool undo = false;
    std::optional<int> undoNumber;        // the run --undo names; none: the latest
    std::optional<std::string> planFile;  // -n writes every occurrence there
    std::optional<std::string> applyFile; // a plan to apply, in place of texts and directories
    bool json = false;                    // one JSON object a line on standard output
};

// The options, or the exit status when the command line asked only for help or the
// version (0) or was wrong (2, after a message on standard error).
std::variant<CliOptions, int> parseOptions(int argc, char** argv);

} // namespace wendrix::cli
