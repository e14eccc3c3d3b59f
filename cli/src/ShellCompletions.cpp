/*
 * Writes completion scripts for bash, zsh and fish out of the options registered with the app, so
 * they follow the option table without being kept by hand. completedOptions first reduces the
 * CLI11 options to plain records, and one writer for each shell turns these into script text.
 * Where an option's values are known only when the user completes, the script calls the program
 * again through a hidden option. printCompletions prints the result, and takes an empty script as
 * the sign of an unknown shell.
 */
#include "wendrix/cli/ShellCompletions.h"

#include "wendrix/cli/ExitStatus.h"
#include "wendrix/text/Text.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>

namespace wendrix::cli {

namespace {

// An option of the table as the shells see it.
struct Completed {
    std::vector<std::string> shortNames; // without the '-'
    std::vector<std::string> longNames;  // without the '--'
    std::string summary;                 // the help's text, to its first pause
    std::string value;                   // the value's name (N, FILE, ...); empty: a flag
    std::vector<std::string> words;      // what the value may be, where it is one of a few
    // Where words is filled too, the writers use this and leave words aside.
    std::string listedBy;                // the hidden option that lists the values now
    bool repeatable = false;
};

// A completion menu has room for a few words of each option.
std::string summaryOf(const std::string& description) {
    // The help of --json is cut before "(see JSON output below)", and the loop then drops the
    // space left at the end. Text without any of these marks is kept whole, since substr takes
    // npos as the rest of the string.
    const std::size_t end = description.find_first_of("(;:,");
    std::string summary = description.substr(0, end);
    while (!summary.empty() && summary.back() == ' ')
        summary.pop_back();
    return summary;
}

std::string valueName(std::string name) {
    // "[RUN]" becomes "RUN": the brackets only mark the value as optional, and the name is shown
    // in zsh's menu.
    if (name.starts_with('[') && name.ends_with(']'))
        name = name.substr(1, name.size() - 2);
    return name;
}

std::vector<Completed> completedOptions(const CLI::App& app, const ValueWords& words) {
    std::vector<Completed> options;
    for (const CLI::Option* option : app.get_options()) {
        if (option->get_group().empty() || option->get_lnames().empty())
            continue; // the hidden ones, and the texts and paths
        Completed completed{option->get_snames(),
                            option->get_lnames(),
                            summaryOf(option->get_description()),
                            {},
                            {},
                            {},
                            option->get_expected_max() > 1};
        // The first long name is the key into both maps of words, without its dashes: "plan", not
        // "--plan".
        const std::string& name = completed.longNames.front();
        if (const auto found = words.listed.find(name); found != words.listed.end())
            completed.listedBy = found->second;
        // An optional value ("[RUN]") is completed only where the program lists it.
        if (option->get_type_size_max() > 0 &&
            (option->get_expected_min() > 0 || !completed.listedBy.empty()))
            completed.value = valueName(option->get_type_name());
        if (const auto found = words.fixed.find(name); found != words.fixed.end())
            completed.words = found->second;
        options.push_back(std::move(completed));
    }
    return options;
}

bool takesFile(const Completed& option) {
    // The type_name given at registration is what makes an option complete file names, as it does
    // for --plan and --apply. A value with any other name gets none.
    return option.value == "FILE";
}

std::string joined(const std::vector<std::string>& words, const std::string& before,
                   const std::string& between) {
    std::string text;
    // The words n and v with "-" before and "|" between give "-n|-v".
    for (const std::string& word : words)
        text.append(text.empty() ? "" : between).append(before).append(word);
    return text;
}

// A text between single quotes of any of the three shells: each ' ends the quotes, is
// escaped and opens them again.
std::string singleQuoted(const std::string& text) {
    // it's becomes 'it'\''s'.
    std::string quoted(1, '\'');
    for (const char c : text)
        quoted.append(c == '\'' ? std::string("'\\''") : std::string(1, c));
    return quoted.append(1, '\'');
}

std::string namesOf(const Completed& option, const std::string& between) {
    std::string names = joined(option.shortNames, "-", between);
    const std::string longNames = joined(option.longNames, "--", between);
    // An option without short names must not begin with the separator: in a case pattern of bash
    // that would be a syntax error.
    return names.empty() ? longNames : names.append(between).append(longNames);
}

// The words compgen offers for an option's value: its few words, or those the program lists
// (the program as typed, so that the one completed is the one asked).
std::string bashWords(const Completed& option) {
    // The command runs at completion time, each time the user asks. Its errors are dropped so that
    // they do not land in the line being typed. compgen -W splits the output at white space, which
    // is why the list for bash holds bare numbers without descriptions.
    if (!option.listedBy.empty())
        return std::string("\"$(\"$program\" ")
            .append(option.listedBy)
            .append(" bash 2>/dev/null)\"");
    return singleQuoted(joined(option.words, "", " "));
}

std::string bashScript(const std::vector<Completed>& options) {
    // One pass sorts the options: all holds each name, for a word that begins with a dash; files
    // and silent are patterns joined by "|"; cases holds finished branches. A flag goes into all
    // alone, because the word after it is completed as if the flag were not there.
    std::string all, files, silent, cases;
    for (const Completed& option : options) {
        all.append(all.empty() ? "" : " ").append(namesOf(option, " "));
        if (option.value.empty())
            continue;
        // What is left over at the end takes a value that cannot be guessed, such as a number. Its
        // branch returns with nothing to offer, where falling through would offer file names.
        if (takesFile(option))
            files.append(files.empty() ? "" : "|").append(namesOf(option, "|"));
        else if (!option.words.empty() || !option.listedBy.empty())
            cases.append("    ")
                .append(namesOf(option, "|"))
                .append(")\n        COMPREPLY=($(compgen -W ")
                .append(bashWords(option))
                .append(" -- \"$cur\"))\n        return ;;\n");
        else
            silent.append(silent.empty() ? "" : "|").append(namesOf(option, "|"));
    }
    // COMP_WORDS holds the program as typed, and the shell does not expand a ~ that comes out of a
    // variable, so a leading ~ is replaced by $HOME before the program can be called.
    std::string script = "# bash completion for wendrix-cli, made from its option table.\n"
                         "_wendrix_cli() {\n"
                         "    local cur=\"${COMP_WORDS[COMP_CWORD]}\"\n"
                         "    local prev=\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
                         "    local program=\"${COMP_WORDS[0]/#\\~/$HOME}\"\n"
                         "    case \"$prev\" in\n";
    script.append(cases);
    // An empty pattern before ")" would be a syntax error, so a list with no options gets no
    // branch.
    if (!files.empty())
        script.append("    ").append(files).append(")\n        COMPREPLY=($(compgen -f -- "
                                                   "\"$cur\"))\n        return ;;\n");
    if (!silent.empty())
        script.append("    ").append(silent).append(")\n        return ;;\n");
    // Reached when the word before is not an option with a value: a dash then brings the option
    // names, anything else file names. "-o filenames" lets bash escape spaces and add a slash to
    // directories.
    script
        .append("    esac\n"
                "    if [[ \"$cur\" == -* ]]; then\n"
                "        COMPREPLY=($(compgen -W ")
        .append(singleQuoted(all))
        .append(" -- \"$cur\"))\n"
                "        return\n"
                "    fi\n"
                "    COMPREPLY=($(compgen -f -- \"$cur\"))\n"
                "}\n"
                "complete -o filenames -o bashdefault -F _wendrix_cli wendrix-cli\n");
    return script;
}

// zsh's brackets hold the summary: its own brackets and backslashes are escaped.
std::string zshExplanation(const std::string& summary) {
    std::string text;
    // "a [b]" becomes "a \[b\]"; a bare "]" would end the explanation too early.
    for (const char c : summary) {
        if (c == '[' || c == ']' || c == '\\')
            text.push_back('\\');
        text.push_back(c);
    }
    return text;
}

std::vector<std::string> eachName(const Completed& option) {
    std::vector<std::string> names;
    for (const std::string& name : option.shortNames)
        names.push_back(std::string(1, '-').append(name));
    for (const std::string& name : option.longNames)
        names.push_back(std::string("--").append(name));
    return names;
}

// The shell function that offers a listed option's values, by its long name.
std::string listingFunction(const std::string& prefix, const Completed& option) {
    // The option "some-list" with the prefix "_" gives "_wendrix_cli_some_list". Both the
    // definition and the call take the name from here, so they cannot drift apart.
    std::string name = prefix + "wendrix_cli_" + option.longNames.front();
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

// The program as typed: the one completed is the one asked.
std::string zshListing(const Completed& option) {
    // (Q) removes the quoting the user typed around the program, and (f) splits the output into
    // lines. _describe reads each as value:description, which is why the runs are listed for zsh
    // with a colon after the number.
    return listingFunction("_", option)
        .append("() {\n"
                "    local -a values\n"
                "    values=(${(f)\"$(\"${(Q)words[1]/#\\~/$HOME}\" ")
        .append(option.listedBy)
        .append(" zsh 2>/dev/null)\"})\n"
                "    _describe -t values ")
        .append(option.value)
        .append(" values\n}\n");
}

std::string zshAction(const Completed& option) {
    if (option.value.empty())
        return {};
    // An optional value, "--undo" alone or "--undo=3" or "--undo 3".
    if (!option.listedBy.empty())
        return std::string("::")
            .append(option.value)
            .append(1, ':')
            .append(listingFunction("_", option));
    // The forms are ":FILE:_files" for a file, ":N: " for a value with no suggestions, where the
    // lone space makes zsh show the name and offer nothing, and ":WHEN:(a b)" for a few fixed
    // words.
    std::string action = std::string(1, ':').append(option.value).append(1, ':');
    if (takesFile(option))
        return action.append("_files");
    if (option.words.empty())
        return action.append(1, ' ');
    return action.append(1, '(').append(joined(option.words, "", " ")).append(1, ')');
}

std::string zshScript(const std::vector<Completed>& options) {
    // compinit looks for #compdef on the first line, so nothing may go before it. The listing
    // functions come ahead of _arguments, which calls them by name.
    std::string script = "#compdef wendrix-cli\n"
                         "# zsh completion for wendrix-cli, made from its option table.\n";
    for (const Completed& option : options)
        if (!option.listedBy.empty())
            script.append(zshListing(option));
    script.append("_arguments -s \\\n");
    for (const Completed& option : options) {
        // An option with the names -p and --pattern gives two entries, each beginning "(-p
        // --pattern)", so that once one is typed neither is offered again. A repeatable option has
        // "*" there.
        const std::vector<std::string> names = eachName(option);
        // The names of one option exclude each other, unless it may be given again.
        const std::string exclusion =
            option.repeatable  ? std::string(1, '*')
            : names.size() > 1 ? std::string(1, '(').append(joined(names, "", " ")).append(1, ')')
                               : std::string();
        // The "=" lets a listed value follow in the same word or in the next. The whole entry is
        // quoted, since its brackets, parentheses and spaces mean something to zsh itself.
        for (const std::string& name : names)
            script.append("  ")
                .append(singleQuoted(std::string(exclusion)
                                         .append(name)
                                         .append(option.listedBy.empty() ? "" : "=")
                                         .append(1, '[')
                                         .append(zshExplanation(option.summary))
                                         .append(1, ']')
                                         .append(zshAction(option))))
                .append(" \\\n");
    }
    // Each entry before this ends in a backslash that continues the command; this one has none and
    // closes it.
    script.append("  '*:path:_files'\n");
    return script;
}

std::string fishListing(const Completed& option) {
    // "commandline -opc" gives the words before the cursor, the first being the program as typed,
    // with its ~ still to be replaced.
    return std::string("function ")
        .append(listingFunction("__", option))
        .append("\n"
                "    set -l program (string replace -r '^~' $HOME -- (commandline -opc)[1])\n"
                "    $program ")
        .append(option.listedBy)
        .append(" fish 2>/dev/null\nend\n");
}

std::string fishScript(const std::vector<Completed>& options) {
    std::string script = "# fish completion for wendrix-cli, made from its option table.\n";
    for (const Completed& option : options)
        if (!option.listedBy.empty())
            script.append(fishListing(option));
    for (const Completed& option : options) {
        script.append("complete -c wendrix-cli");
        for (const std::string& name : option.shortNames)
            script.append(" -s ").append(name);
        for (const std::string& name : option.longNames)
            script.append(" -l ").append(name);
        // -r asks for a value and -F offers files for it, while -x asks for a value and keeps
        // files out. The listing call is put in single quotes so that fish runs it at each
        // completion and not once when the script is loaded. A flag passes all the tests and gets
        // only its description.
        if (takesFile(option))
            script.append(" -r -F");
        else if (!option.listedBy.empty())
            script.append(" -x -a ").append(singleQuoted(
                std::string(1, '(').append(listingFunction("__", option)).append(1, ')')));
        else if (!option.words.empty())
            script.append(" -x -a ").append(singleQuoted(joined(option.words, "", " ")));
        else if (!option.value.empty())
            script.append(" -x");
        script.append(" -d ").append(singleQuoted(option.summary)).append("\n");
    }
    return script;
}

} // namespace

std::string completionScript(const CLI::App& app, const std::string& shell,
                             const ValueWords& words) {
    const std::vector<Completed> options = completedOptions(app, words);
    if (shell == "bash")
        return bashScript(options);
    if (shell == "zsh")
        return zshScript(options);
    if (shell == "fish")
        return fishScript(options);
    // A script for a known shell begins with a fixed heading and so is never empty, which leaves
    // the empty string free to mean an unknown shell.
    return {};
}

int printCompletions(const CLI::App& app, const std::string& shell, const ValueWords& words) {
    const std::string script = completionScript(app, shell, words);
    if (script.empty()) {
        std::fprintf(stderr, "wendrix-cli: --completions: %s\n",
                     text::tr("the shells are bash, zsh and fish"));
        return Trouble;
    }
    std::fwrite(script.data(), 1, script.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : Trouble;
}

} // namespace wendrix::cli
