#include "wendrix/cli/CliOptions.h"

#include "info/ProgramInfo.h"
#include "wendrix/cli/ExitStatus.h"
#include "wendrix/cli/TerminalQuoting.h"
#include "wendrix/encoding/PageEncoding.h"
#include "wendrix/seam/Messages.h"
#include "wendrix/seam/RunContext.h"
#include "wendrix/walk/DepthAnswer.h"
#include "wendrix/walk/SubdirectoryRun.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <map>

namespace wendrix::cli {

namespace {

constexpr const char* description =
    "Replaces SEARCH by REPLACE in the web pages of each DIRECTORY (default: the working "
    "directory), with the same pass, walk and safeguards as the window's Action. Pages are "
    "rewritten line by line and every other byte is kept; each page is put in place in one "
    "step, so that an interrupted run leaves every page either old or new.";

constexpr const char* footer =
    "Output: one line per changed page (\"path: N replacements\") and a summary line; errors "
    "go to standard error. With -q and --diff, standard output holds the diff alone.\n"
    "\n"
    "Exit status: 0 when something was replaced (with -n: would be), 1 when nothing matched, "
    "2 on a usage error or when a page could not be handled (the other pages are still done), "
    "130 or 143 when interrupted. With --undo: 0 when pages were put back, 1 when there was "
    "nothing to undo or no page could be put back (the run stays as it was, to be undone "
    "later), 2 when a page could not be put back, there is no such run, the run is in use or "
    "the journal may not be used.\n"
    "\n"
    "Texts that begin with '-' follow a '--': wendrix-cli -- -old -new DIR\n"
    "\n"
    "Examples:\n"
    "  $ wendrix-cli -n --diff -d 2 http://old.example http://new.example ~/site | less\n"
    "  $ wendrix-cli -d 2 http://old.example http://new.example ~/site\n"
    "  $ wendrix-cli --undo";

// The depth prompt's own reading, so that both front ends take the same numbers; a blank
// answer, which the prompt takes as one level, is no number here.
const CLI::Validator depthCheck(
    [](std::string& text) -> std::string {
        if (text.find_first_not_of(" \t") == std::string::npos || !parseDepthAnswer(text))
            return messages::depthAnswerMessage;
        return {};
    },
    "");

const CLI::Validator encodingCheck(
    [](std::string& label) -> std::string {
        const std::optional<PageEncoding> encoding = encodingForLabel(label);
        if (!encoding)
            return "unknown encoding: " + label;
        if (!encoding->rewritable())
            return "pages in " + std::string(encoding->name) + " are not rewritten";
        return {};
    },
    "");

std::optional<int> runNumberOf(const std::string& text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < 1)
        return std::nullopt;
    return number;
}

const CLI::Validator runCheck(
    [](std::string& text) -> std::string {
        return text.empty() || runNumberOf(text) ? std::string()
                                                 : "a run is named by its number: " + text;
    },
    "");

// CLI11's check, with the directory quoted in its message where it must be for the terminal.
const CLI::Validator directoryCheck(
    [](std::string& directory) -> std::string {
        std::string checked = directory;
        std::string error = CLI::ExistingDirectory(checked);
        const std::size_t named = error.rfind(directory);
        if (!error.empty() && named != std::string::npos)
            error.replace(named, directory.size(), terminalQuoted(directory));
        return error;
    },
    "");

const CLI::Validator searchCheck(
    [](std::string& text) -> std::string {
        return text.empty() ? messages::emptySearchMessage : std::string();
    },
    "");

// Texts as typed, before they become the options' types.
struct Parsed {
    CliOptions options;
    std::string depth;
    std::string encoding;
    std::string undo;
    std::string color = "auto";
};

const std::map<std::string, ColorWhen> colours{
    {"auto", ColorWhen::Auto}, {"always", ColorWhen::Always}, {"never", ColorWhen::Never}};

// The usage line says what is needed, which CLI11 cannot tell from optional positionals;
// the second form is set off by "or:", which help2man takes into the manual page's synopsis.
class Usage : public CLI::Formatter {
public:
    std::string make_usage(const CLI::App*, std::string) const override {
        return "\nUsage: wendrix-cli [OPTIONS] SEARCH REPLACE [DIRECTORY...]\n"
               "   or: wendrix-cli --list-runs | --undo [RUN]\n";
    }
};

std::string failureMessage(const CLI::App* app, const CLI::Error& error) {
    return "wendrix-cli: " + terminalLines(CLI::FailureMessage::simple(app, error));
}

void addOptions(CLI::App& app, Parsed& parsed) {
    CliOptions& o = parsed.options;
    app.add_option("SEARCH", o.search, "the text to find")->check(searchCheck)->type_name("");
    app.add_option("REPLACE", o.replace, "the text to put in its place (may be empty)")
        ->type_name("");
    app.add_option("DIRECTORY", o.directories, "where the pages are (default: .)")
        ->check(directoryCheck)
        ->type_name("");
    app.add_option("-d,--depth", parsed.depth,
                   "also sub-directories, N levels down (1: the directory and its direct "
                   "sub-directories; 0: the directory alone, as without -d); as in the window, "
                   "the levels below the first stop at " +
                       std::to_string(directoryCap) + " directories")
        ->check(depthCheck)
        ->type_name("N");
    app.add_flag("-c,--case-sensitive", o.caseSensitive,
                 "match letter case exactly (default: ASCII letters in either case)");
    app.add_flag("-a,--ask", o.ask,
                 "ask on the terminal before each replacement and before saving each changed "
                 "page");
    app.add_flag("-b,--backup", o.backup,
                 "keep a copy of each original in $TEMP (else $TMPDIR, else /tmp) as N.kopie "
                 "(a later page of the same name in the run: N.kopie.2, N.kopie.3, ...), "
                 "readable by you alone (mode 0600), as the window's Copy option does");
    app.add_flag("-n,--dry-run", o.dryRun,
                 "change nothing and write nothing (no copy, no backup, no journal); report "
                 "what would change");
    app.add_flag("--diff", o.diff,
                 "print a unified diff of every change to standard output; paths are relative "
                 "to DIRECTORY, for patch -p1");
    app.add_option("-p,--pattern", o.patterns,
                   "pages to take, a glob matched in either case; repeatable (default: *.htm, "
                   "which takes .html too)")
        ->allow_extra_args(false) // one GLOB each time, so that SEARCH may follow
        ->type_name("GLOB");
    app.add_flag("-q,--quiet", o.quiet, "print only errors (and the diff, when asked for)");
    app.add_option("--color", parsed.color,
                   "colour the diff: auto (when standard output is a terminal; the default), "
                   "always, never")
        ->check(CLI::IsMember(colours).description(""))
        ->type_name("WHEN");
    app.add_option("--encoding", parsed.encoding,
                   "take every page as being in this encoding (a label browsers know, such as "
                   "windows-1252)")
        ->check(encodingCheck)
        ->type_name("NAME");
    app.add_option("-j,--jobs", o.jobs,
                   "work this many pages side by side where nothing is asked (default: as many "
                   "as the processors this process may run on, at most 16; WENDRIX_THREADS sets "
                   "it too); -j 1 works one page at a time")
        ->check(CLI::Range(1, 16))
        ->type_name("N");
    app.add_flag("--no-journal", o.noJournal,
                 "keep no journal: the run cannot be undone (by default each run is kept in "
                 "$XDG_STATE_HOME/wendrix/runs, else ~/.local/state/wendrix/runs); the way out "
                 "where a folder of the journal is a link, another user's or open to others");
    app.add_flag("--list-runs", o.listRuns,
                 "list the runs in the journal (number, date, start directory, texts, pages "
                 "and replacements, and whether the run ended mid-way or was undone), and stop; "
                 "the copies that killed runs left beside the pages are removed first");
    app.add_option("--undo", parsed.undo,
                   "undo a run, by its number in --list-runs (default: the latest), and stop; "
                   "pages changed after the run are left as they are and named on standard "
                   "error, and only the pages put back are marked undone")
        ->expected(0, 1)
        ->check(runCheck)
        ->type_name("[RUN]");
}

// SEARCH and REPLACE are needed unless the command works on the journal instead.
void checkTexts(const CLI::App& app, const CliOptions& options) {
    if (options.listRuns || app.count("--undo") > 0)
        return;
    if (app.count("SEARCH") == 0)
        throw CLI::RequiredError("SEARCH");
    if (app.count("REPLACE") == 0)
        throw CLI::RequiredError("REPLACE");
}

} // namespace

std::variant<CliOptions, int> parseOptions(int argc, char** argv) {
    CLI::App app(description, "wendrix-cli");
    app.footer(footer);
    app.formatter(std::make_shared<Usage>());
    app.failure_message(failureMessage);
    app.set_version_flag("-V,--version", "wendrix-cli " + std::string(programVersion));
    Parsed parsed;
    addOptions(app, parsed);
    try {
        app.parse(argc, argv);
        checkTexts(app, parsed.options);
    } catch (const CLI::ParseError& error) {
        // Help and version end well; every other parse error is a usage error.
        return app.exit(error) == 0 ? 0 : Trouble;
    }
    CliOptions& options = parsed.options;
    if (!parsed.depth.empty())
        options.depth = *parseDepthAnswer(parsed.depth);
    if (app.count("--encoding") > 0)
        options.encoding = parsed.encoding;
    options.undo = app.count("--undo") > 0;
    if (options.undo && !parsed.undo.empty())
        options.undoNumber = runNumberOf(parsed.undo);
    options.color = colours.at(parsed.color);
    if (options.patterns.empty())
        options.patterns.push_back(defaultPagePattern);
    if (options.directories.empty())
        options.directories.push_back(".");
    return options;
}

} // namespace wendrix::cli
