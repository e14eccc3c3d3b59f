/*
 * Runs the completion scripts of the build and checks what they offer. For bash, a helper loads
 * the script, calls the function it registers and gives back the candidates, one to a line. fish
 * answers through its own complete -C, and zsh only parses its script; both are looked up first
 * and their tests skipped when absent. The last test starts no shell and compares the help with
 * the text of the scripts.
 */
#include "CliFixtures.h"

#include <gtest/gtest.h>

namespace wendrix::testing {
namespace {

const std::string completions = WENDRIX_COMPLETIONS_DIR;

// What bash offers for the words typed, with the completion loaded as bash-completion loads
// it: the function it names for wendrix-cli, called as bash calls it.
std::string bashCompletes(const std::vector<std::string>& words) {
    // Single quotes keep an empty last word as an element of its own: {"--color", "n"} becomes
    // '--color' 'n', which makes COMP_CWORD 2. A word must not hold a single quote itself.
    std::string typed;
    for (const std::string& word : words)
        typed.append(" '").append(word).append("'");
    // complete -p prints the registration, and the function's name stands between "-F " and the
    // next space. The steps are joined by &&, so a failed load or lookup shows in the status
    // instead of passing for an empty list.
    const Outcome run = runProgram(
        "/bin/bash",
        {"-c",
         "source \"$1\" && registered=$(complete -p wendrix-cli) && "
         "fn=${registered#*-F } && fn=${fn%% *} && "
         "COMP_WORDS=(wendrix-cli" +
             typed +
             ") && COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) && "
             "\"$fn\" && for word in \"${COMPREPLY[@]}\"; do printf '%s\\n' \"$word\"; done",
         "bash", completions + "/bash/wendrix-cli"});
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
}

TEST(cli_completion, bash_completes_options_and_their_values) {
    EXPECT_EQ(bashCompletes({"--ignore-c"}), "--ignore-case\n");
    EXPECT_EQ(bashCompletes({"--exclude"}), "--exclude\n--exclude-dir\n");
    EXPECT_EQ(bashCompletes({"--color", "n"}), "never\n");
    EXPECT_EQ(bashCompletes({"--depth", ""}), "") << "a number is not completed";
    const std::string all = bashCompletes({"-"});
    // The line feed ends the name, so a longer option cannot stand in for the one looked for.
    for (const char* option : {"-i\n", "--files0-from\n", "--keep-times\n", "--max-count\n"})
        EXPECT_NE(all.find(option), std::string::npos) << option;
    EXPECT_EQ(all.find("--completions"), std::string::npos) << "the build's own option";
}

// Where shell is installed; empty when it is not.
std::string installed(const char* shell) {
    const Outcome found = runProgram("/bin/sh", {"-c", "command -v \"$1\"", "sh", shell});
    return found.status == 0 ? found.out.substr(0, found.out.find('\n')) : std::string();
}

TEST(cli_completion, fish_completes_options_and_their_values) {
    const std::string fish = installed("fish");
    if (fish.empty())
        GTEST_SKIP() << "fish is not installed (scripts/install-deps.sh installs it)";
    // fish keeps its variables in its data folder: the test's own, not the tester's.
    const TempDir home;
    Session session;
    session.environment = {{"XDG_CONFIG_HOME", (home / "config").string()},
                           {"XDG_DATA_HOME", (home / "data").string()}};
    // The line is passed whole because its end matters: with a space after --color, fish offers
    // the values, not the option. A tab parts a candidate from its description.
    const auto completes = [&](const std::string& line) {
        const Outcome run = runProgram(fish,
                                       {"-c", "source $argv[1]; complete -C $argv[2]",
                                        completions + "/fish/wendrix-cli.fish", line},
                                       session);
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    };
    EXPECT_TRUE(completes("wendrix-cli --ignore-c").starts_with("--ignore-case\t"));
    const std::string whens = completes("wendrix-cli --color ");
    for (const char* when : {"always\t", "auto\t", "never\t"})
        EXPECT_NE(whens.find(when), std::string::npos) << when << " in " << whens;
}

TEST(cli_completion, zsh_reads_its_script) {
    const std::string zsh = installed("zsh");
    if (zsh.empty())
        GTEST_SKIP() << "zsh is not installed (scripts/install-deps.sh installs it)";
    // With -n zsh reads the script without running it, so this finds syntax errors only.
    const Outcome run = runProgram(zsh, {"-n", completions + "/zsh/_wendrix-cli"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
}

// Every option of the help is in each shell's script: the scripts are made from the table.
TEST(cli_completion, every_shell_has_every_option_of_the_help) {
    const std::string help = runCli({"--help"}).out;
    for (const char* script :
         {"/bash/wendrix-cli", "/zsh/_wendrix-cli", "/fish/wendrix-cli.fish"}) {
        const std::string text = readFile(completions + script);
        for (const char* option : {"ignore-case", "recursive", "max-count", "exclude-dir",
                                   "files0-from", "keep-times", "dry-run", "undo"}) {
            // A name missing from the help ends the test, so this list cannot outlive a renamed
            // option. The scripts are searched without the dashes, which a fish script may leave
            // out.
            ASSERT_NE(help.find(std::string("--") + option), std::string::npos) << option;
            EXPECT_NE(text.find(option), std::string::npos) << option << " in " << script;
        }
    }
}

} // namespace
} // namespace wendrix::testing
