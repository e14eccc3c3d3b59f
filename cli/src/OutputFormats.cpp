/*
 * Keeps one table of the output formats that can replace the result lines, and takes from it the
 * flags to register, the combinations to refuse and the printers to make. A row ties a flag's name
 * to the bool of CliOptions it sets, so a format added as a row reaches the other four functions
 * without a change to them.
 */
#include "wendrix/cli/OutputFormats.h"

#include "wendrix/cli/JsonReport.h"
#include "wendrix/text/Text.h"

namespace wendrix::cli {

const std::vector<OutputFormat>& outputFormats() {
    static const std::vector<OutputFormat> formats{
        {"--json",
         &CliOptions::json,
         text::N_("print one JSON object a line on standard output in place of the result lines "
                  "(see JSON output below)"),
         {"--diff"},
         [](Console& console) -> std::unique_ptr<RunPrinter> {
             return std::make_unique<JsonReport>(console);
         }},
    };
    return formats;
}

void addOutputOptions(CLI::App& app, CliOptions& options) {
    for (const OutputFormat& format : outputFormats())
        app.add_flag(format.option, options.*format.given, text::tr(format.help));
}

std::string outputOptionsRefusal(const CLI::App& app, const CliOptions& options) {
    for (const OutputFormat& format : outputFormats()) {
        if (!(options.*format.given))
            continue;
        // CLI11's count throws for a name the app does not know, so the options in refusedWith
        // must be registered before this runs.
        for (const char* other : format.refusedWith)
            if (app.count(other) > 0)
                return text::fill(text::tr("%1 cannot be used with %2"), {format.option, other});
    }
    return {};
}

bool outputTaken(const CliOptions& options) {
    for (const OutputFormat& format : outputFormats())
        if (options.*format.given)
            return true;
    return false;
}

std::vector<std::unique_ptr<RunPrinter>> printersFor(const CliOptions& options, Console& console) {
    std::vector<std::unique_ptr<RunPrinter>> printers;
    for (const OutputFormat& format : outputFormats())
        if (options.*format.given)
            printers.push_back(format.make(console));
    return printers;
}

} // namespace wendrix::cli
