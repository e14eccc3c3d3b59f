#pragma once
// Usage errors: a command line that cannot be run, so that nothing is touched. Each is a line
// on standard error, and with --json also one error object on standard output, which stands
// for the summary a script would otherwise wait for. --json is looked for among the arguments
// before they are parsed, so that an error in parsing them is told so too.

#include <string>
#include <vector>

namespace wendrix::cli {

// Whether the arguments hold --json as an option: before any "--", after which each is a text.
bool jsonAsked(int argc, const char* const* argv);

// Whether usage errors are told as JSON too, from the arguments on.
void tellUsageErrorsAsJson(bool json);

// {"type": "error", "path": null, "message": M, "exit_status": N}: the one object of a
// command that an error ended before it began.
std::string endingErrorObject(const std::string& message, int exitStatus);

// Each line, ready for the terminal, on standard error after "wendrix-cli: ", then where
// pointToHelp says so the pointer to --help; with --json, one error object of them all.
void tellUsageError(const std::vector<std::string>& lines, bool pointToHelp = true);

// The error object alone, for an error told on standard error already.
void tellUsageErrorAsJson(const std::string& message);

} // namespace wendrix::cli
