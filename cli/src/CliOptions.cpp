/*
 * Turns the command line into CliOptions, or into an exit status where the program is to end at
 * once. The options are declared on one CLI11 app, which stores some values straight in the
 * request and others as text in Parsed. After the parse, parseOptions refuses impossible
 * combinations, settles what the positional arguments mean, and converts the texts. The order
 * matters: with -f, SEARCH and REPLACE become paths before the paths are judged, and whether the
 * run is a filter is known before a filter's refusals are looked at.
 */
#include "wendrix/cli/CliOptions.h"

#include "info/ProgramInfo.h"
#include "wendrix/cli/BackupOptions.h"
#include "wendrix/cli/CliMessages.h"
#include "wendrix/cli/ExitStatus.h"
#include "wendrix/cli/FilterMode.h"
#include "wendrix/cli/HelpLayout.h"
#include "wendrix/cli/MapOptions.h"
#include "wendrix/cli/OptionChecks.h"
#include "wendrix/cli/OutputFormats.h"
#include "wendrix/cli/PathOperands.h"
#include "wendrix/cli/PlanOptions.h"
#include "wendrix/cli/ShellCompletions.h"
#include "wendrix/cli/TerminalQuoting.h"
#include "wendrix/cli/UsageErrors.h"
#include "wendrix/engine/Checks.h"
#include "wendrix/engine/Maps.h"
#include "wendrix/engine/Run.h"
#include "wendrix/seam/Messages.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <filesystem>
#include <map>

namespace wendrix::cli {

namespace {

const char* description() {
    return text::tr(
        "Replaces SEARCH by REPLACE in each PATH: a page, taken whatever its name, or a "
        "directory, whose pages -p chooses; with the same pass, walk and safeguards as the "
        "window's Action. Pages are rewritten line by line and every other byte is kept; each "
        "page is put in place in one step, so that an interrupted run leaves every page either "
        "old or new. With no PATH and standard input a pipe or a file, it filters standard "
        "input to standard output instead, and touches nothing else; the working directory is "
        "named as '.'.");
}

// The text --help ends with, before what jsonObjectsHelp() adds. Scripts go by the exit statuses
// told here, so a change to what parseOptions returns on a usage error has to be matched in this
// text.
const char* footer() {
    return text::tr(
        "Output: one line per changed page (\"path: N replacements\") and a summary line; errors "
        "go to standard error. With --diff, standard output holds the diff alone, and those lines "
        "go to standard error.\n"
        "\n"
        "Exit status: 0 when something was replaced (with -n: would be), 1 when nothing matched, "
        "2 on a usage error or when a page could not be handled (the other pages are still done). "
        "A filter exits with 0 once its input has gone through, matched or not. "
        "Stopped by SIGINT, SIGTERM or SIGHUP, it ends or leaves the page at work, then dies by "
        "the same signal, as the shell shows (130 for Ctrl-C, 143 for SIGTERM); a closed output "
        "pipe ends a filter or a run that writes no page (-n) without a word, as it ends grep. "
        "With --undo: 0 "
        "when pages were put back, 1 when there was "
        "nothing to undo or no page could be put back (the run stays as it was, to be undone "
        "later), 2 when a page could not be put back, there is no such run, the run is in use or "
        "the journal may not be used.\n"
        "\n"
        "Texts that begin with '-' follow a '--': wendrix-cli -- -old -new DIR\n"
        "\n"
        "Case: exact by default, as in grep. With -i a literal text folds ASCII letters only (a "
        "to z), and with -E a pattern folds the letters of every script. Patterns are PCRE2's, in "
        "UTF mode with Unicode properties: '.', "
        "\\w and \\b take characters of the page's own encoding, and a match never spans a line "
        "end. REPLACE takes $1 to $99, ${1}, ${name}, $0 (the whole match) and $$ (a '$' "
        "itself).\n"
        "\n"
        "Pairs (-f): one pair a line, SEARCH<tab>REPLACE, UTF-8; '#' lines and empty lines are "
        "skipped. At each place the pairs are tried together: the leftmost match wins, the "
        "longest among those at the same place, and a replaced text is never searched again. "
        "-i, -w and -E apply to every pair.\n"
        "\n"
        "Filter mode (no PATH, standard input a pipe, a socket or a file): the result goes to "
        "standard output, no journal is kept, and -b, --backup-suffix, --diff, --keep-times, -r, "
        "-d, --exclude, --exclude-dir and -f - are refused. With no PATH and standard input a "
        "terminal or /dev/null, name '.' for the working directory.\n"
        "\n"
        "Examples:\n"
        "  $ wendrix-cli -n --diff -d 2 http://old.example http://new.example ~/site | less\n"
        "  $ wendrix-cli -d 2 http://old.example http://new.example ~/site\n"
        "  $ wendrix-cli -E 'https?://(www\\.)?old\\.example/([a-z]+)\\.htm' "
        "'https://new.example/$2.html' ~/site\n"
        "  $ wendrix-cli -f redirects.tsv -d 5 ~/site\n"
        "  $ sed -n 1,20p page.htm | wendrix-cli -i old.example new.example\n"
        "  $ find ~/site -name '*.php' -print0 | wendrix-cli --files0-from - old new\n"
        "  $ wendrix-cli -r --exclude-dir cache --keep-times old new ~/site\n"
        "  $ wendrix-cli --undo");
}

// Texts as typed, before they become the options' types.
struct Parsed {
    // The app keeps references to these fields and fills them during the parse, so the object has
    // to stay where it is from addOptions until the parse has ended.
    CliOptions options;
    // Checked as text by depthCheck during the parse, and turned into a number at the end of
    // parseOptions, unless -r is given.
    std::string depth;
    std::string encoding;
    // Empty without --undo and also with --undo alone, so whether the option was given is asked of
    // its count.
    std::string undo;
    std::string color = "auto";
    std::string maxCount;
    // Both case flags are kept, since one boolean could not show that -i and -c were given
    // together, which takeCase refuses.
    bool exactCase = false;
    bool ignoreCase = false;
    bool recursive = false;
    std::string completions;
};

// The usage line says what is needed, which CLI11 cannot tell from optional positionals;
// the second form is set off by "or:", which help2man takes into the manual page's synopsis.
// CLI11's own headings come from the catalogue too.
class Usage : public WrappedHelp {
public:
    Usage() { label("Positionals", text::tr("Positionals")); }
    // An option's help says itself what it needs and cannot go with, in the language in use.
    std::string make_option_opts(const CLI::Option* option) const override {
        // CLI11 puts the needs and excludes after the type name, so everything from the first of
        // them on is cut: " SUFFIX Excludes: --backup" becomes " SUFFIX". Where neither is found,
        // both positions are npos and substr keeps the whole text.
        const std::string opts = CLI::Formatter::make_option_opts(option);
        return opts.substr(0, std::min(opts.find(" " + get_label("Needs") + ":"),
                                       opts.find(" " + get_label("Excludes") + ":")));
    }
    // Takes nothing from the app or the name passed in, so a new form of the command has to be
    // written here by hand; declaring its options does not bring it into the usage lines.
    std::string make_usage(const CLI::App*, std::string) const override {
        return std::string(1, '\n')
            .append(text::tr("Usage: wendrix-cli [OPTIONS] SEARCH REPLACE [PATH...]"))
            .append("\n")
            .append(text::tr("   or: wendrix-cli [OPTIONS] --files0-from FILE SEARCH REPLACE"))
            .append("\n")
            .append(text::tr("   or: wendrix-cli --list-runs | --undo [RUN]"))
            .append("\n")
            .append(text::tr("   or: wendrix-cli [OPTIONS] --apply FILE"))
            .append("\n");
    }
};

// One space goes between words and none before the first. No words give an empty text.
std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words)
        text.append(text.empty() ? "" : " ").append(word);
    return text;
}

// CLI11's "--a excludes --b" and "--a requires --b" in the catalogue's words, or empty.
std::string twoOptionsError(const CLI::Error& error) {
    // The error's type chooses the wording, and the option names are then cut out of CLI11's
    // English message, since they are needed as two separate texts for the catalogue's sentence.
    const bool excludes = dynamic_cast<const CLI::ExcludesError*>(&error) != nullptr;
    if (!excludes && dynamic_cast<const CLI::RequiresError*>(&error) == nullptr)
        return {};
    const std::string what = error.what();
    const std::string_view joint = excludes ? " excludes " : " requires ";
    const std::size_t at = what.find(joint);
    // A message without the expected joint is not guessed at: the empty result makes usageError go
    // on, and in the end show CLI11's own text.
    if (at == std::string::npos)
        return {};
    // In "--address excludes --regex" the joint is found at 9 and is 10 characters long, so the
    // names are the first 9 characters and those from 19 on.
    return text::fill(excludes ? text::tr("%1 cannot be used with %2") : text::tr("%1 needs %2"),
                      {what.substr(0, at), what.substr(at + joint.size())});
}

// CLI11 words its own usage errors in English. Those a user of this program can meet are
// worded here from what the error knows: arguments left over, two options that exclude
// each other ("--address excludes --regex"), an option without the one it needs
// ("--in-scripts requires --links-only") and an option without its value ("--depth: 1
// required N missing"); the checks above word theirs. Any other keeps CLI11's text.
std::string usageError(const CLI::App* app, const CLI::Error& error) {
    std::string what = error.what();
    if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
        // The words come from the app, not from the message. Where the app has none left over, the
        // error falls through to the tests below and keeps CLI11's text.
        const std::vector<std::string> extras = app->remaining();
        if (!extras.empty())
            return text::fill(text::trn("The following argument was not expected: %1",
                                        "The following arguments were not expected: %1",
                                        static_cast<std::int64_t>(extras.size())),
                              {joined(extras)});
    }
    if (std::string worded = twoOptionsError(error); !worded.empty())
        return worded;
    // ArgumentMismatch also stands for other wrong counts, so the wording is tested as well as the
    // type. From "--depth: 1 required N missing" the part before the first ": " is kept, which
    // gives "--depth needs a value".
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) && what.ends_with(" missing") &&
        what.find(" required ") != std::string::npos && what.find(": ") != std::string::npos)
        return text::fill(text::tr("%1 needs a value"), {what.substr(0, what.find(": "))});
    return what;
}

// app.exit calls this for an error other than help or version and prints the result on standard
// error. The message may repeat words of the command line, so it is quoted for the terminal first.
std::string failureMessage(const CLI::App* app, const CLI::Error& error) {
    return std::string("wendrix-cli: ")
        .append(terminalLines(usageError(app, error)))
        .append("\n")
        .append(moreInHelp())
        .append("\n");
}

// Where a match counts: only in the places of addresses, and with scripts among them.
void addLinkOptions(CLI::App& app, MatchFlags& flags) {
    CLI::Option* linksOnly = app.add_flag(
        "--links-only", flags.linksOnly,
        text::tr("match only where a page holds addresses: link attributes (each srcset "
                 "candidate), a refresh's and the social meta's content, CSS url() and @import "
                 "in style attributes, <style> and .css pages (-p '*.htm' -p '*.css'), a "
                 "sitemap's <loc> and a robots.txt's Sitemap: lines (-p '*.xml' -p robots.txt); "
                 "never in text, comments, <code>, <pre> or <textarea>"));
    // Given without --links-only, this makes CLI11 throw a RequiresError during the parse, which
    // twoOptionsError words.
    app.add_flag("--in-scripts", flags.inScripts,
                 text::tr("with --links-only: also in the string literals of <script> elements "
                          "and JSON-LD, and in inline event handlers"))
        ->needs(linksOnly);
}

// Declares the program's own options; plans and output formats add theirs afterwards. A value goes
// straight into the request where CLI11 can store it in its final type, and into Parsed where it
// must be converted or compared with another option first. The checks attached here run during the
// parse, before any step of parseOptions that relies on them.
void addOptions(CLI::App& app, Parsed& parsed) {
    CliOptions& o = parsed.options;
    // Positional arguments are filled in the order they are declared: the first two go to SEARCH
    // and REPLACE and the rest to PATH. Neither text is marked as required to CLI11, because
    // several commands take none; checkTexts decides that after the parse.
    app.add_option("SEARCH", o.request.match.searchText, text::tr("the text to find"))
        ->check(searchCheck)
        ->type_name("");
    app.add_option("REPLACE", o.request.match.replaceText,
                   text::tr("the text to put in its place (may be empty)"))
        ->type_name("");
    app.add_option("PATH", o.paths,
                   text::tr("a page, or a directory of pages; none: filter standard input"))
        ->check(operandCheck)
        ->type_name("");
    app.add_option("-d,--depth", parsed.depth,
                   text::fill(text::tr("also sub-directories, N levels down (1: the directory "
                                       "and its direct sub-directories; 0: the directory alone, "
                                       "as without -d); as in the window, the levels below the "
                                       "first stop at %1 directories"),
                              {std::to_string(directoryCap)}))
        ->check(depthCheck)
        ->type_name("N");
    app.add_flag("-r,--recursive", parsed.recursive,
                 text::fill(text::tr("also sub-directories, every level down (the levels below "
                                     "the first still stop at %1 directories)"),
                            {std::to_string(directoryCap)}));
    // The pointers of this option and the next three are kept for --address, which excludes them
    // all. CLI11 records an exclusion on both options, so it is declared on one side alone and
    // holds whichever comes first on the command line.
    CLI::Option* ignoreCase =
        app.add_flag("-i,--ignore-case", parsed.ignoreCase,
                     text::tr("match ASCII letters in either case (with -E the letters of every "
                              "script)"));
    CLI::Option* exactCase =
        app.add_flag("-c,--case-sensitive", parsed.exactCase,
                     text::tr("match letter case exactly, as without -i (the default)"));
    CLI::Option* regex = app.add_flag(
        "-E,--regex", o.request.match.regex,
        text::fill(text::tr("SEARCH is a PCRE2 regular expression and REPLACE takes "
                            "$1, ${name} and $$ (default: literal texts); a page on "
                            "which it needs more than %1 of PCRE2's steps at one "
                            "place, or %2 times as many on the whole page, is left "
                            "as it was"),
                   {std::to_string(tryMatchSteps), std::to_string(pageMatchBudgetTimes)}));
    CLI::Option* wholeWords =
        app.add_flag("-w,--word-regexp", o.request.match.wholeWords,
                     text::tr("match whole words only: neither neighbour of a match may be a "
                              "letter or digit of any script, or '_'"));
    // The case of an address is its own: its host in either case, its path in exact case.
    CLI::Option* address =
        app.add_flag("--address", o.request.match.address,
                     text::tr("SEARCH and REPLACE are web addresses (scheme://host/path, "
                              "//host/path or host/path), found in every form a page writes them "
                              "(http or https, with or without www., escaped, percent-encoded) at "
                              "whole hosts and path segments; hosts match in either case, paths in "
                              "exact case (not with -E, -w, -i or -c); with -f each line is a pair "
                              "of addresses"))
            ->excludes(regex)
            ->excludes(wholeWords)
            ->excludes(ignoreCase)
            ->excludes(exactCase);
    addLinkOptions(app, o.request.match);
    // The field stays without a value until -f is given, and the later steps test just that to
    // know that the arguments are paths. The file itself is not read here.
    CLI::Option* pairs =
        app.add_option("-f,--pairs", o.pairsFile,
                       text::tr("replace many pairs in one run, read from FILE ('-': standard "
                                "input), one pair a line: SEARCH<tab>REPLACE (with --address, "
                                "also a redirect map: see --map-format); then every argument "
                                "is a PATH"))
            ->allow_extra_args(false)
            ->type_name("FILE");
    addMapOptions(app, o, address, pairs);
    app.add_flag("-a,--ask", o.request.how.confirmEach,
                 text::tr("ask on the terminal before each replacement and before saving each "
                          "changed page"));
    // Kept for addBackupSuffixOption, which makes the two kinds of backup exclude each other.
    CLI::Option* backup =
        app.add_flag("-b,--backup", o.request.how.keepBackup,
                     text::tr("keep a copy of each original in $TEMP (else $TMPDIR, else /tmp) as "
                              "N.kopie (a later page of the same name in the run: N.kopie.2, "
                              "N.kopie.3, ...), readable by you alone (mode 0600), as the "
                              "window's Copy option does"));
    addBackupSuffixOption(app, o.request.how, backup);
    app.add_flag("-n,--dry-run", o.request.how.dryRun,
                 text::tr("change nothing and write nothing (no copy, no backup, no journal); "
                          "report what would change"));
    app.add_flag("--diff", o.diff,
                 text::tr("print a unified diff of every change to standard output; paths are "
                          "relative to each directory given, or to a page's own, for patch -p1"));
    // No default is set here: parseOptions adds it when the list is still empty, so that patterns
    // given take its place and do not join it. With -p '*.php' the list holds that one pattern.
    app.add_option("-p,--pattern", o.request.where.patterns,
                   text::tr("pages to take, a glob matched in either case; repeatable (default: "
                            "*.htm, which takes .html too)"))
        ->allow_extra_args(false) // one GLOB each time, so that SEARCH may follow
        ->type_name("GLOB");
    app.add_option("--exclude", o.request.where.excludes,
                   text::tr("leave out the pages and directories GLOB matches, in exact case: "
                            "by name, or with a '/' inside by their path below the start ('**' "
                            "for any directories); a trailing '/' takes directories only; "
                            "repeatable (.git, .svn and .hg are never entered)"))
        ->allow_extra_args(false)
        ->check(excludeCheck)
        ->type_name("GLOB");
    app.add_option("--exclude-dir", o.request.where.excludedDirectories,
                   text::tr("leave out the directories GLOB matches, by name or path as "
                            "--exclude does; repeatable"))
        ->allow_extra_args(false)
        ->check(excludeCheck)
        ->type_name("GLOB");
    // No check is attached, since the value names the list and not a page. The names inside are
    // checked by readFileList, when takePaths reads it.
    app.add_option("--files0-from", o.files0From,
                   text::tr("take the PATHs from FILE ('-': standard input), separated by NUL "
                            "characters, as find -print0 writes them; every name is checked "
                            "before any page is touched"))
        ->type_name("FILE");
    app.add_option("-m,--max-count", parsed.maxCount,
                   text::tr("make at most N replacements in each page (with --ask, those "
                            "accepted count)"))
        ->check(countCheck)
        ->type_name("N");
    app.add_flag("--keep-times", o.request.how.keepTimes,
                 text::tr("a changed page keeps its old modification time (by default it "
                          "takes the time of the change, which upload tools look at)"));
    app.add_flag("-q,--quiet", o.quiet,
                 text::tr("print only errors (and the diff, when asked for)"));
    app.add_option("--color", parsed.color,
                   text::tr("colour the diff: auto (when standard output is a terminal; the "
                            "default), always, never"))
        ->check(colourCheck)
        ->type_name("WHEN");
    app.add_option("--encoding", parsed.encoding,
                   text::tr("take every page as being in this encoding (a label browsers know, "
                            "such as windows-1252)"))
        ->check(encodingCheck)
        ->type_name("NAME");
    app.add_option("-j,--jobs", o.request.how.threads,
                   text::tr("work this many pages side by side where nothing is asked (default: "
                            "as many as the processors this process may run on, at most 16; "
                            "WENDRIX_THREADS sets it too); -j 1 works one page at a time"))
        ->check(jobsCheck)
        ->type_name("N");
    app.add_flag("--no-journal", o.noJournal,
                 text::tr("keep no journal: the run cannot be undone (by default each run is "
                          "kept in $XDG_STATE_HOME/wendrix/runs, else "
                          "~/.local/state/wendrix/runs); the way out where a folder of the "
                          "journal is a link, another user's or open to others"));
    app.add_flag("--list-runs", o.listRuns,
                 text::tr("list the runs in the journal (number, date, start directory, texts, "
                          "pages and replacements, and whether the run ended mid-way or was "
                          "undone), and stop; the copies that killed runs left beside the pages "
                          "are removed first"));
    // With 0 or 1 values expected, an argument right after --undo that is not an option is taken
    // as RUN and goes through runCheck. So "--undo DIR" fails on the number, not on a superfluous
    // PATH.
    app.add_option("--undo", parsed.undo,
                   text::tr("undo a run, by its number in --list-runs (default: the latest not "
                            "undone yet, over one whose last undo put nothing back), and stop; "
                            "pages changed after the run are left as they are and named on "
                            "standard error, and only the pages put back are marked undone"))
        ->expected(0, 1)
        ->check(runCheck)
        ->type_name("[RUN]");
    // What the build makes the shells' completions with; no user needs it.
    app.add_option("--completions", parsed.completions)->group("")->type_name("SHELL");
    // What a run starts to drop the journal's old runs once it has ended.
    app.add_flag("--finish-upkeep", parsed.options.finishUpkeep)->group("");
    // What the shells' completion of --undo reads the runs with.
    app.add_option("--complete-runs", parsed.options.completeRuns)->group("")->type_name("SHELL");
}

// SEARCH and REPLACE are needed unless the command works on the journal instead, or the
// pairs come from a file.
void checkTexts(const CLI::App& app, const CliOptions& options) {
    // --undo is asked of the app because options.undo is filled in later, and its own text may be
    // empty although the option was given.
    if (options.listRuns || app.count("--undo") > 0 || options.pairsFile || options.applyFile ||
        app.count("--completions") > 0 || options.finishUpkeep || !options.completeRuns.empty())
        return;
    // Being absent is what counts: REPLACE given as '' has a count of 1 and passes, which is how a
    // text is deleted. The error is built with an explicit code because CLI11's constructor from a
    // name alone would add its English "is required" to the translated sentence.
    for (const char* needed : {"SEARCH", "REPLACE"})
        if (app.count(needed) == 0)
            throw CLI::RequiredError(text::fill(text::tr("%1 is required"), {needed}),
                                     CLI::ExitCodes::RequiredError);
}

// With pairs from a file every argument names a PATH, the first two included.
bool takeTextsAsDirectories(const CLI::App& app, CliOptions& options) {
    // CLI11 has put the first two paths into the texts: "-f FILE a b c" arrives as SEARCH a,
    // REPLACE b and the paths c, and leaves as the paths a, b, c. With a single argument just
    // SEARCH is filled.
    std::vector<std::string> paths;
    if (app.count("SEARCH") > 0)
        paths.push_back(options.request.match.searchText);
    if (app.count("REPLACE") > 0)
        paths.push_back(options.request.match.replaceText);
    // Emptied so that the request does not carry a path as a text to search for or to write.
    options.request.match.searchText.clear();
    options.request.match.replaceText.clear();
    for (const std::string& path : paths) {
        // operandCheck is attached to PATH alone, so these two have not been checked as paths yet.
        // The first one refused ends the command.
        const std::string refusal = operandRefusal(path);
        if (!refusal.empty()) {
            tellUsageError({"PATH: " + terminalLines(refusal)}, false);
            return false;
        }
    }
    // They go in front, which keeps the order of the command line.
    paths.insert(paths.end(), options.paths.begin(), options.paths.end());
    options.paths = std::move(paths);
    return true;
}

// Prints the error and returns false, so that a step can report and fail in one return statement;
// parseOptions then ends with Trouble without printing anything more.
bool usageTrouble(const std::string& message) {
    tellUsageError({terminalLines(message)});
    return false;
}

// -c alone gives the same result as neither flag. Its use is to be refused beside -i.
bool takeCase(const Parsed& parsed, CliOptions& options) {
    if (parsed.ignoreCase && parsed.exactCase)
        return usageTrouble(text::tr("-i and -c ask for opposite cases: give one of them"));
    options.request.match.caseSensitive = !parsed.ignoreCase;
    return true;
}

// The PATHs, from the command line or a list; with none the run is a filter, or there is
// nothing to run on.
bool takePaths(const CLI::App& app, CliOptions& options) {
    if (options.files0From) {
        // With -f, paths typed as the first two arguments have been moved into options.paths by
        // now, so they are refused here too.
        if (!options.paths.empty())
            return usageTrouble(text::tr("--files0-from takes its PATHs from FILE alone"));
        // Standard input can be read through once, so whichever was read second would find it at
        // its end.
        if (*options.files0From == "-" && options.pairsFile == std::string("-"))
            return usageTrouble(
                text::tr("standard input cannot hold both the pairs and the list of PATHs"));
        // readFileList has told its own error by the time it returns nothing, so no second message
        // follows.
        std::optional<std::vector<std::string>> names = readFileList(*options.files0From);
        if (!names)
            return false;
        // An empty list is an error and not a run without paths: otherwise a find that matched
        // nothing would turn the command into a filter of standard input.
        if (names->empty())
            return usageTrouble(text::tr("--files0-from names no PATH"));
        options.paths = std::move(*names);
        return true;
    }
    // A plan applied names its pages itself, where that option exists.
    const CLI::Option* apply = app.get_option_no_throw("--apply");
    if (apply && apply->count() > 0)
        return true;
    const bool journalCommand = options.listRuns || app.count("--undo") > 0;
    // The count of SEARCH answers for REPLACE as well, because SEARCH is filled first. With -f the
    // texts were moved, and the paths show them.
    if (journalCommand && (app.count("SEARCH") > 0 || !options.paths.empty()))
        return usageTrouble(text::fill(text::tr("%1 takes no SEARCH, REPLACE or PATH"),
                                       {options.listRuns ? "--list-runs" : "--undo"}));
    // A journal command leaves here without paths. Going on would make it a filter whenever its
    // standard input is a pipe, as in a script.
    if (!options.paths.empty() || journalCommand)
        return true;
    // Asked before the general message, whose advice to name '.' is of no use once the working
    // directory has been removed.
    if (!standardInputFilters() && workingDirectoryGone())
        return usageTrouble(noWorkingDirectory());
    if (!standardInputFilters())
        return usageTrouble(text::tr("no PATH given: name '.' for the working directory, or "
                                     "pipe text in to filter it"));
    // The one place that chooses filter mode: no path, no list, no plan, no journal command, and a
    // standard input that can be filtered.
    options.filter = true;
    return true;
}

} // namespace

// An int means that the program has nothing more to do and ends with that status, its output or
// message already printed; CliOptions mean that there is work to do.
std::variant<CliOptions, int> parseOptions(int argc, char** argv) {
    tellUsageErrorsAsJson(jsonAsked(argc, argv));
    CLI::App app(description(), "wendrix-cli");
    app.footer(std::string(footer()).append("\n\n").append(jsonObjectsHelp()));
    app.formatter(std::make_shared<Usage>());
    app.failure_message(failureMessage);
    // CLI11 copies these defaults into an option when it is added, so the group has to be set
    // before the help and version flags and all the options below.
    app.option_defaults()->group(text::tr("Options"));
    app.set_help_flag("-h,--help", text::tr("Print this help message and exit"));
    app.set_version_flag("-V,--version", "wendrix-cli " + std::string(programVersion),
                         text::tr("Display program version information and exit"));
    Parsed parsed;
    addOptions(app, parsed);
    addPlanOptions(app, parsed.options);
    addOutputOptions(app, parsed.options);
    try {
        app.parse(argc, argv);
        // Thrown inside the try so that these refusals are worded, printed and given a status like
        // CLI11's own errors. Both texts are made first and the plan's is looked at first. They
        // come before checkTexts, so that a wrong combination is reported and not a missing
        // SEARCH.
        for (const std::string& refusal :
             {planOptionsRefusal(app, parsed.options), outputOptionsRefusal(app, parsed.options)})
            if (!refusal.empty())
                throw CLI::ValidationError(refusal);
        checkTexts(app, parsed.options);
    } catch (const CLI::ParseError& error) {
        // Help and version end well; every other parse error is a usage error.
        if (app.exit(error) == 0)
            return 0;
        // app.exit has printed the error on standard error already, so just the JSON object is
        // added here.
        tellUsageErrorAsJson(terminalLines(usageError(&app, error)));
        // CLI11's own code, such as 106 for a missing argument, is not passed on, since the help
        // promises one status for usage errors.
        return Trouble;
    }
    // Done once every option has been added, because the script is made from the app's table, and
    // before the paths are judged, because this command has none.
    if (!parsed.completions.empty())
        return printCompletions(app, parsed.completions, valueWords());
    // These commands need no path either and would otherwise be refused or taken for a filter.
    // They return with what the parse stored: the conversions and defaults below are not applied
    // to them.
    if (parsed.options.finishUpkeep || !parsed.options.completeRuns.empty())
        return parsed.options;
    CliOptions& options = parsed.options;
    // Has to come before takePaths. With "-f FILE DIR" the directory is still in SEARCH, and a run
    // judged then would seem to have no path.
    if (options.pairsFile && !takeTextsAsDirectories(app, options))
        return Trouble;
    // The first step that fails has printed its message, and the second is then not tried, so that
    // one error is told at a time.
    if (!takeCase(parsed, options) || !takePaths(app, options))
        return Trouble;
    // -r goes before -d where both are given. Reading the depth without a test relies on
    // depthCheck having refused, during the parse, a text that parseDepthAnswer cannot take.
    if (parsed.recursive)
        options.request.where.depth = everyLevel;
    else if (!parsed.depth.empty())
        options.request.where.depth = *parseDepthAnswer(parsed.depth);
    // Without -m the request keeps its own default. The conversion's result is not looked at:
    // countCheck has judged the text during the parse.
    if (!parsed.maxCount.empty())
        std::from_chars(parsed.maxCount.data(), parsed.maxCount.data() + parsed.maxCount.size(),
                        options.request.match.maxReplacements);
    if (app.count("--encoding") > 0)
        options.request.match.forcedEncoding = parsed.encoding;
    options.undo = app.count("--undo") > 0;
    // With --undo alone the number stays unset, which stands for the latest run not undone yet.
    // "--undo 12" sets it to 12.
    if (options.undo && !parsed.undo.empty())
        options.undoNumber = runNumberOf(parsed.undo);
    // at() throws for a word that is not in the table, so colourCheck and the default "auto" have
    // to agree with the table's keys.
    options.color = colours.at(parsed.color);
    if (options.request.where.patterns.empty())
        options.request.where.patterns.push_back(defaultPagePattern);
    // A false result means that something was refused. This needs options.filter, which takePaths
    // has just set.
    if (options.filter && !filterRefusals(app, options))
        return Trouble;
    // Comes after the default pattern is added, because the suffix is judged against the patterns:
    // without -p it must still be compared with the pages the run will take.
    if (!backupSuffixAccepted(app, options))
        return Trouble;
    return options;
}

} // namespace wendrix::cli
