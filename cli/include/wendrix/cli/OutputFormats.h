#pragma once
// The formats wendrix-cli may print a run in besides its own lines, each an option and a
// printer of the run's records: a new format is its printer and a row in the table.

#include "wendrix/cli/CliOptions.h"
#include "wendrix/cli/Console.h"
#include "wendrix/engine/Run.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wendrix::cli {

// A printer of a run's records that also sums the run up at its end.
class RunPrinter : public RunSink {
public:
    struct Summary {
        MatchFlags matching;           // how the run took its texts, and where they counted
        std::int64_t replacements = 0; // in the pages changed
        bool dryRun = false;
        bool interrupted = false;
        int exitStatus = 0;
        std::optional<int> run{};   // its number in the journal, where it kept one
        std::string backupSuffix{}; // of its backups beside the pages; empty: none
    };
    virtual void summary(const RunTotals& totals, const Summary& summary) = 0;
};

struct OutputFormat {
    const char* option; // the flag that asks for it
    bool CliOptions::*given;
    const char* help; // through the catalogue
    // Options it cannot be used with.
    std::vector<const char*> refusedWith;
    std::unique_ptr<RunPrinter> (*make)(Console& console);
};

// Every format; each takes standard output in place of the run's lines.
const std::vector<OutputFormat>& outputFormats();

void addOutputOptions(CLI::App& app, CliOptions& options);
// The usage error of a format given with an option it cannot go with, or empty.
std::string outputOptionsRefusal(const CLI::App& app, const CliOptions& options);
// Whether a format takes standard output, so that the run's own lines are not printed there.
bool outputTaken(const CliOptions& options);
// The printers the options ask for, in the table's order.
std::vector<std::unique_ptr<RunPrinter>> printersFor(const CliOptions& options, Console& console);

} // namespace wendrix::cli
