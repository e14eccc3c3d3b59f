/*
 * Registers the options that write and apply a plan, refuses the combinations they cannot be part
 * of, and builds the help text on the JSON output. planOptionsRefusal needs a parsed app, since it
 * counts what was given on the command line, and it returns one message at a time, empty when
 * nothing is wrong. The two tables of names at the top decide what is refused and which option is
 * named first.
 */
#include "wendrix/cli/PlanOptions.h"

#include "wendrix/text/Text.h"

#include <initializer_list>
#include <span>

namespace wendrix::cli {

namespace {

// Beside --plan: what asks, and the commands that write no plan.
constexpr const char* notWithPlan[] = {"--apply", "--ask", "--undo", "--list-runs"};
// Beside --apply: what the plan records, what asks, and the commands that apply no plan;
// --in-scripts before the --links-only it needs, so that it is named too.
constexpr const char* notWithApply[] = {
    "SEARCH",           "REPLACE",       "PATH",         "--files0-from", "--pairs",
    "--regex",          "--address",     "--in-scripts", "--links-only",  "--ignore-case",
    "--case-sensitive", "--word-regexp", "--depth",      "--recursive",   "--pattern",
    "--exclude",        "--exclude-dir", "--max-count",  "--encoding",    "--map-format",
    "--strict",         "--site",        "--ask",        "--undo",        "--list-runs"};

// The first of names that was given, or null.
const char* firstGiven(const CLI::App& app, std::span<const char* const> names) {
    // The order of the table decides, not the order typed: with --plan, both "--undo --ask" and
    // "--ask --undo" name --ask. CLI11's count throws for a name that was never registered, so an
    // option renamed or removed elsewhere must be changed in the tables too.
    for (const char* name : names)
        if (app.count(name) > 0)
            return name;
    return nullptr;
}

std::string cannotGoWith(const char* option, const char* other) {
    // The option being checked fills %1 and the one it clashes with fills %2, so a translation can
    // put them in either order.
    return text::fill(text::tr("%1 cannot be used with %2"), {option, other});
}

} // namespace

void addPlanOptions(CLI::App& app, CliOptions& options) {
    app.add_option("--plan", options.planFile,
                   text::tr("with -n: write every occurrence found to FILE, as JSON Lines, for "
                            "--apply; delete the lines of the occurrences to leave as they are"))
        ->type_name("FILE");
    app.add_option("--apply", options.applyFile,
                   text::tr("replace exactly the occurrences left in FILE, a plan written by -n "
                            "--plan, with the start directory and the options of matching and "
                            "scope it records (SEARCH, REPLACE and PATH are not given); a "
                            "page changed since is left alone and named, and the exit status is "
                            "2; a plan that does not parse, is of another version or names a "
                            "page outside its start directory is refused whole"))
        ->type_name("FILE");
    app.add_flag("--trust-stdin-plan", options.trustStdinPlan,
                 text::tr("with --apply -: take the plan from standard input, whose owner cannot "
                          "be checked as a plan file's is"));
}

std::string planOptionsRefusal(const CLI::App& app, const CliOptions& options) {
    if (options.planFile) {
        // Comes before the table, so --plan with --undo and without -n is told about -n first.
        if (!options.request.how.dryRun)
            return text::tr("--plan needs -n: a plan is written by a run that changes nothing");
        // When --plan and --apply are both given, this block always returns, either for the
        // missing -n or because --apply is in notWithPlan. That is why notWithApply can do without
        // --plan.
        if (const char* other = firstGiven(app, notWithPlan))
            return cannotGoWith("--plan", other);
    }
    if (options.applyFile) {
        // Options absent from the table pass: -n and --json, for example, may stand beside --apply
        // as far as this check goes.
        if (const char* other = firstGiven(app, notWithApply))
            return cannotGoWith("--apply", other);
    }
    return {};
}

// Only the explanations go through text::tr. The shapes are given as they are, because field names
// and fixed values are the same in every language and programs depend on them.
std::string jsonObjectsHelp() {
    std::string help = text::tr("JSON output (--json): one object a line, each with its \"type\"; "
                                "texts in UTF-8, and a path or message that is not valid UTF-8 "
                                "also whole, base64, in a field of the same name with _bytes "
                                "added. Errors go to standard error too. --json cannot be used "
                                "with --diff.");
    // The shapes are cut into lines a manual page can hold.
    const auto object = [&help](std::initializer_list<const char*> shape, const char* meaning) {
        // The parts of a shape are joined by single spaces after an indent of two, and the meaning
        // goes on a line of its own with an indent of six: the parts "a" and "b" give "\n  a b\n
        // meaning". A part therefore needs no space at its ends.
        help.append("\n ");
        for (const char* part : shape)
            help.append(" ").append(part);
        help.append("\n      ").append(meaning);
    };
    // The entries are raw strings, so the quotes of the JSON need no escapes. The bar in P|null is
    // the help's own sign for a choice between two values and is no part of the output.
    object({R"({"type": "page", "path": P, "replacements": N, "changed": B})"},
           text::tr("each page with a replacement, in page order; changed: saved (with -n: "
                    "would be)"));
    object({R"({"type": "error", "path": P|null, "message": M})"},
           text::tr("an error, after the page whose work met it; path null for one met outside a "
                    "page's work (its message names what it concerns)"));
    object({R"({"type": "error", "path": null, "message": M, "exit_status": 2})"},
           text::tr("the one line of a command that a usage error ended before it began (also "
                    "one met before --json was read), in place of the summary; and of "
                    "--list-runs where the journal may not be used"));
    object({R"({"type": "message", "message": M})"}, text::tr("any other message of the run"));
    object({R"({"type": "summary", "mode": M, "links_only": B, "in_scripts": B,)",
            R"("replacements": N, "pages_changed": N, "directories": N, "errors": N,)",
            R"("dry_run": B, "interrupted": B, "exit_status": N, "run": N|null,)",
            R"("backup_suffix": S|null})"},
           text::tr("the last line of a run; mode: literal, regex or address, as the texts were "
                    "taken; links_only and in_scripts: where matches counted, as --links-only "
                    "and --in-scripts say; run: its number in the journal, for --undo (null "
                    "where it kept none); backup_suffix: that of --backup-suffix, or null"));
    object({R"({"type": "rules", "path": P, "changed": B, "undo": B})"},
           text::tr("the redirect rules of --write-redirects, once the pages are done; changed: "
                    "they differ from what the file held (with -n: would); undo: undo takes "
                    "them back with the run"));
    object({R"({"type": "undo", "run": N|null, "status": S, "restored": N, "put_back": N,)",
            R"("changed_since": [{"path": P}], "backups_removed": N, "backups_put_back": N,)",
            R"("backups_changed_since": [{"path": P}], "errors": [{"message": M}],)",
            R"("exit_status": N})"},
           text::tr("the one line of --undo; status: undone, incomplete, nothing_put_back, "
                    "nothing_to_undo, no_such_run, already_undone, in_use or journal_unusable; "
                    "backups_...: what became of the backups the run put beside its pages"));
    // These are the fields runObject writes, in its order, and the two forms of "texts" are those
    // of textsOf. A field added or renamed there has to be changed here as well, and the words for
    // state are those of stateName.
    object({R"({"type": "run", "number": N, "time": T, "start": P, "texts": {"search": S,)",
            R"("replace": R} | {"pairs": N, "origin": P}, "mode": M, "pages": N,)",
            R"("pages_undone": N, "replacements": N, "backup_suffix": S|null, "state": S})"},
           text::tr("each run of --list-runs, oldest first; time: ISO 8601 with the offset of the "
                    "local time zone; pages_undone: of its pages, those put back; state: done, "
                    "ended-midway, partly-undone or undone"));
    return help;
}

} // namespace wendrix::cli
