/*
 * Tells usage errors on stderr and, once tellUsageErrorsAsJson(true) has set the file-wide flag,
 * also as one JSON line on stdout, so the flag must be set before the first error.
 */
#include "wendrix/cli/UsageErrors.h"

#include "wendrix/cli/CliMessages.h"
#include "wendrix/cli/ExitStatus.h"
#include "wendrix/engine/Plan.h"

#include <cstdio>
#include <string_view>

namespace wendrix::cli {

namespace {

bool asJson = false;

} // namespace

bool jsonAsked(int argc, const char* const* argv) {
    // Stops at "--", so the arguments "-- --json" give false.
    for (int i = 1; i < argc && std::string_view(argv[i]) != "--"; ++i)
        if (std::string_view(argv[i]) == "--json")
            return true;
    return false;
}

void tellUsageErrorsAsJson(bool json) {
    asJson = json;
}

std::string endingErrorObject(const std::string& message, int exitStatus) {
    // ordered_json keeps insertion order, so "type" comes first in the output.
    nlohmann::ordered_json object{{"type", "error"}, {"path", nullptr}};
    putText(object, "message", message);
    object["exit_status"] = exitStatus;
    return object.dump();
}

void tellUsageError(const std::vector<std::string>& lines, bool pointToHelp) {
    std::string message;
    for (const std::string& line : lines) {
        std::fprintf(stderr, "wendrix-cli: %s\n", line.c_str());
        // Lines "a" and "b" join with one newline between them, without the stderr prefix.
        message.append(message.empty() ? "" : "\n").append(line);
    }
    if (pointToHelp)
        std::fprintf(stderr, "%s\n", moreInHelp());
    tellUsageErrorAsJson(message);
}

void tellUsageErrorAsJson(const std::string& message) {
    if (!asJson)
        return;
    std::fputs(endingErrorObject(message, Trouble).append("\n").c_str(), stdout);
    // A piped stdout is block-buffered; unflushed, the object could wait until exit.
    std::fflush(stdout);
}

} // namespace wendrix::cli
