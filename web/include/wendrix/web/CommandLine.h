#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wendrix::web {

// Splits a command line into arguments the way a desktop entry's Exec key and a simple
// shell line are read, without running anything: blanks separate arguments; double
// quotes group, and inside them a backslash escapes '"', '`', '$' and '\'; single
// quotes group literally; elsewhere a backslash takes the next character as it is.
// QProcess::splitCommand knows neither single quotes nor backslash escapes, which Exec
// lines and BROWSER both use, so this split is the program's own.
std::vector<std::string> splitCommandLine(std::string_view commandLine);

// The arguments that start the command line for address. The placeholders %1, %s, %u
// and %U receive the address, which stays inside its one argument whatever it holds;
// the other field codes (%f, %F, %i, %c, %k and the like) are dropped, an argument that
// held nothing else with them; "%%" is "%". Without a placeholder the address is not
// added.
std::vector<std::string> commandArguments(std::string_view commandLine, std::string_view address);

// True when commandArguments gives the address a place in the command line.
bool holdsPlaceholder(std::string_view commandLine);

// The command line with a placeholder as one argument more after its own, as xdg-open adds
// the address to a BROWSER entry without one; its arguments are quoted anew where the line
// would otherwise take the placeholder into its last one (an open quote, a final backslash).
std::string withPlaceholderAppended(std::string_view commandLine);

} // namespace wendrix::web
