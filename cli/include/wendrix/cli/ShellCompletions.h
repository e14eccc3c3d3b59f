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

// What an option's value may be, by the option's long name.
struct ValueWords {
    // The words it is one of.
    std::map<std::string, std::vector<std::string>> fixed;
    // The hidden option that lists them at the time, as "--complete-runs SHELL" lists the
    // journal's runs: one a line, with the description the shell reads after it.
    std::map<std::string, std::string> listed;
};

// The completion script for shell ("bash", "zsh" or "fish"); empty for any other.
std::string completionScript(const CLI::App& app, const std::string& shell,
                             const ValueWords& words);

// Prints the script on standard output; the exit status (2 for a shell it has none for).
int printCompletions(const CLI::App& app, const std::string& shell, const ValueWords& words);

} // namespace wendrix::cli
