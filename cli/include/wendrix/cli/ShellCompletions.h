#pragma once
// The shells' completions of wendrix-cli, made from its own option table, so that they never
// fall behind it: the build runs wendrix-cli --completions SHELL for bash, zsh and fish.

#include <map>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace wendrix::cli {

// The words an option's value is one of, by the option's long name.
using ValueWords = std::map<std::string, std::vector<std::string>>;

// The completion script for shell ("bash", "zsh" or "fish"); empty for any other.
std::string completionScript(const CLI::App& app, const std::string& shell,
                             const ValueWords& words);

// Prints the script on standard output; the exit status (2 for a shell it has none for).
int printCompletions(const CLI::App& app, const std::string& shell, const ValueWords& words);

} // namespace wendrix::cli
