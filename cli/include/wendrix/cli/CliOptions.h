#pragma once

#include "wendrix/engine/Run.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace wendrix::cli {

enum class ColorWhen { Auto, Always, Never };

// What the command line asks for, checked: the texts, the directories and the run's options.
struct CliOptions {
    // The run as the options ask it; its case is exact unless -i says otherwise.
    RunRequest request = [] {
        RunRequest asked;
        asked.match.caseSensitive = true;
        asked.where.patterns.clear(); // -p adds to none; none given: the default
        return asked;
    }();
    // Pages and directories, each checked to be one; none in filter mode.
    std::vector<std::string> paths;
    std::optional<std::string> files0From; // where paths came from, NUL-separated; "-": stdin
    bool filter = false;                   // standard input to standard output
    std::optional<std::string> pairsFile;  // "-": standard input; then there is no SEARCH
    bool diff = false;
    bool quiet = false;
    ColorWhen color = ColorWhen::Auto;
    bool noJournal = false;
    bool finishUpkeep = false; // the helper a run leaves the dropping of old runs to
    std::string completeRuns;  // the shell whose completion of --undo lists the runs
    bool listRuns = false;
    bool undo = false;
    std::optional<int> undoNumber;        // the run --undo names; none: the latest
    std::optional<std::string> planFile;  // -n writes every occurrence there
    std::optional<std::string> applyFile; // a plan to apply, in place of texts and directories
    bool json = false;                    // one JSON object a line on standard output
    bool trustStdinPlan = false;          // --apply - takes a plan whose owner none can tell
    bool trustStdinMap = false;           // --address -f - takes a map whose owner none can tell
};

// The options, or the exit status when the command line asked only for help or the
// version (0) or was wrong (2, after a message on standard error).
std::variant<CliOptions, int> parseOptions(int argc, char** argv);

} // namespace wendrix::cli
