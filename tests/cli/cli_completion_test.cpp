#include "CliFixtures.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace wendrix::testing {
namespace {

const std::string completions = WENDRIX_COMPLETIONS_DIR;

// What bash offers for the words typed after program, with the completion loaded as
// bash-completion loads it: the function it names for wendrix-cli, called as bash calls it.
std::string bashCompletes(const std::vector<std::string>& words, const Session& session = {},
                          const std::string& program = "wendrix-cli") {
    std::string typed;
    for (const std::string& word : words)
        typed.append(" '").append(word).append("'");
    const Outcome run = runProgram(
        "/bin/bash",
        {"-c",
         "source \"$1\" && registered=$(complete -p wendrix-cli) && "
         "fn=${registered#*-F } && fn=${fn%% *} && "
         "COMP_WORDS=(\"$2\"" +
             typed +
             ") && COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) && "
             "\"$fn\" && for word in \"${COMPREPLY[@]}\"; do printf '%s\\n' \"$word\"; done",
         "bash", completions + "/bash/wendrix-cli", program},
        session);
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

// What fish offers for line, with the completion sourced; its variables kept in its data
// folder: the test's own, not the tester's.
std::string fishCompletes(const std::string& fish, const std::string& line, Session session = {}) {
    const TempDir home;
    session.environment.emplace_back("XDG_CONFIG_HOME", (home / "config").string());
    session.environment.emplace_back("XDG_DATA_HOME", (home / "data").string());
    const Outcome run = runProgram(fish,
                                   {"-c", "source $argv[1]; complete -C $argv[2]",
                                    completions + "/fish/wendrix-cli.fish", line},
                                   session);
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
}

TEST(cli_completion, fish_completes_options_and_their_values) {
    const std::string fish = installed("fish");
    if (fish.empty())
        GTEST_SKIP() << "fish is not installed (scripts/install-deps.sh installs it)";
    EXPECT_TRUE(fishCompletes(fish, "wendrix-cli --ignore-c").starts_with("--ignore-case\t"));
    const std::string whens = fishCompletes(fish, "wendrix-cli --color ");
    for (const char* when : {"always\t", "auto\t", "never\t"})
        EXPECT_NE(whens.find(when), std::string::npos) << when << " in " << whens;
}

// What zsh's completion of --undo offers: the script sourced with _arguments and _describe
// standing in for zsh's own, the first running the action the script gives --undo, the
// second printing what it is handed.
std::string zshCompletesUndo(const std::string& zsh, const Session& session) {
    const std::string script = "_describe() { print -rl -- \"${(@P)${@[-1]}}\" }; "
                               "_arguments() { local spec=${(M)@:#--undo=*}; ${spec##*:} }; "
                               "words=(\"$1\" --undo ''); source \"$2\"";
    const Outcome run = runProgram(
        zsh, {"-f", "-c", script, "zsh", WENDRIX_CLI_PATH, completions + "/zsh/_wendrix-cli"},
        session);
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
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

// Three runs, the last undone: --undo is offered the two an undo can still take, each with
// the directory it began in where the shell shows a description.
TEST(cli_completion, undo_is_offered_the_runs_of_the_journal) {
    CliSite s;
    plant(s.site, {{"a.htm", "old\n"}, {"sub/b.htm", "x\n"}});
    const std::string site = std::filesystem::canonical(s.site).string();
    for (const std::vector<std::string>& run : {std::vector<std::string>{"old", "new", site},
                                                {"x", "y", site + "/sub"},
                                                {"new", "newer", site},
                                                {"--undo"}})
        ASSERT_EQ(runCli(run, s.session()).status, 0) << run.front();
    struct Case {
        const char* shell;
        std::function<std::string(const std::string& shell)> offered;
        const char* between; // the number and its description; none: no description
    };
    const std::vector<Case> cases{
        {"bash",
         [&](const std::string&) {
             return bashCompletes({"--undo", ""}, s.session(), WENDRIX_CLI_PATH);
         },
         nullptr},
        {"zsh", [&](const std::string& zsh) { return zshCompletesUndo(zsh, s.session()); }, ":"},
        {"fish",
         [&](const std::string& fish) {
             return fishCompletes(fish, std::string(WENDRIX_CLI_PATH).append(" --undo "),
                                  s.session());
         },
         "\t"},
    };
    for (const Case& c : cases) {
        const std::string shell = installed(c.shell);
        if (shell.empty())
            continue; // the other shells' cases still hold
        std::string expected;
        for (const auto& [number, directory] :
             std::vector<std::pair<std::string, std::string>>{{"1", site}, {"2", site + "/sub"}}) {
            expected.append(number);
            if (c.between)
                expected.append(c.between).append(directory);
            expected.append("\n");
        }
        EXPECT_EQ(c.offered(shell), expected) << c.shell;
    }
}

// A Tab must change nothing: where there is no journal yet, none is begun.
TEST(cli_completion, the_runs_are_listed_without_beginning_a_journal) {
    const CliSite s;
    const Outcome listed = runCli({"--complete-runs", "bash"}, s.session());
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.out, "");
    EXPECT_FALSE(std::filesystem::exists(s.state));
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
