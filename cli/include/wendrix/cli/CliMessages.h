#pragma once
// The texts only the terminal front end shows, looked up in the catalogue of the language the
// environment chose; the engine's own are in wendrix/seam/Messages.h.

#include "wendrix/seam/Messages.h"
#include "wendrix/text/Text.h"

#include <cstdint>
#include <string>

namespace wendrix::cli {

// The summary line of a dry run: summary is what it would have done.
inline std::string dryRunSummary(const std::string& summary) {
    return text::fill(text::tr("%1 (dry run: nothing was written)"), {summary});
}

inline const char* interruptedMessage() {
    return text::tr("interrupted: the pages not reached were left as they were");
}

inline const char* noTerminalToAskOn() {
    return text::tr("--ask needs a terminal to ask on, and there is none");
}

// A page's result line, after its name.
inline std::string pageResult(const std::string& page, std::int64_t replacements) {
    return text::fill(text::tr("%1: %2"), {page, messages::replacementsCounted(replacements)});
}

// The progress line's counts, before the directory at work.
inline std::string progressCounts(std::int64_t directoriesDone, std::int64_t directoriesKnown,
                                  std::int64_t pagesDone) {
    // TRANSLATORS: the progress line of wendrix-cli, "2/5 directories, 40 pages: " and then
    // the directory at work.
    return text::fill(text::tr("%1/%2 directories, %3: "),
                      {std::to_string(directoriesDone), std::to_string(directoriesKnown),
                       messages::pagesCounted(pagesDone)});
}

// The questions of --ask end in the choice, and a wrong answer is asked again.
inline const char* yesNoChoice() {
    // TRANSLATORS: after each question of wendrix-cli --ask; the letters are those of the
    // answers below.
    return text::tr("[y/n] ");
}
inline const char* answerYesOrNo() {
    return text::tr("Please answer y or n: ");
}
// The answers, in any case of their letters, that mean yes and no.
inline const char* yesAnswers() {
    // TRANSLATORS: the answers that mean yes to a question of wendrix-cli --ask, separated
    // by |; English "y" and "yes" are taken too.
    return text::tr("y|yes");
}
inline const char* noAnswers() {
    // TRANSLATORS: the answers that mean no, separated by |; English "n" and "no" are taken
    // too.
    return text::tr("n|no");
}

// The question before a replacement has three answers more: yes to the rest of the page,
// skip the page, stop the run.
inline const char* replaceChoice() {
    // TRANSLATORS: after the question before each replacement of wendrix-cli --ask: yes,
    // no, all in this page, skip this page, stop; the letters are those of the answers
    // below, and must not be one of English "y n a s q" with another meaning.
    return text::tr("[y/n/a/s/q] ");
}
inline const char* answerReplaceChoice() {
    return text::tr("Please answer y, n, a, s or q: ");
}
inline const char* yesToPageAnswers() {
    // TRANSLATORS: the answers that mean yes to this and every further occurrence of the
    // page, separated by |; English "a" and "all" are taken too.
    return text::tr("a|all");
}
inline const char* skipPageAnswers() {
    // TRANSLATORS: the answers that mean: leave this page as it was and go on with the
    // next, separated by |; English "s" and "skip" are taken too.
    return text::tr("s|skip");
}
inline const char* stopAnswers() {
    // TRANSLATORS: the answers that mean: stop the run here, separated by |; English "q",
    // "quit" and "stop" are taken too.
    return text::tr("q|quit|stop");
}

// What --list-runs adds to a run's line.
inline const char* endedMidWay() {
    return text::tr("ended mid-way");
}
inline const char* undone() {
    return text::tr("undone");
}
inline std::string partlyUndone(std::int64_t pages) {
    return text::fill(text::tr("%1 of them undone"), {std::to_string(pages)});
}
// A run that put a backup beside each page, by the name it gave them.
inline std::string backupsBeside(const std::string& suffix) {
    return text::fill(text::tr("backups as PAGE%1"), {suffix});
}
// A file the run wrote whole once its pages were done (the redirect rules of its map).
inline std::string alsoWrote(const std::string& file) {
    return text::fill(text::tr("wrote %1"), {file});
}
inline std::string alsoWroteOutside(const std::string& file) {
    return text::fill(text::tr("wrote %1 outside its start, which undo leaves as it is"), {file});
}
// A run of pairs from a file, and how a run matched its texts.
inline std::string pairsFrom(std::int64_t pairs, const std::string& origin) {
    return text::fill(text::trn("%1 pair from %2", "%1 pairs from %2", pairs),
                      {std::to_string(pairs), origin});
}

// Where -f - reads its pairs, as the messages name it.
inline const char* standardInputName() {
    return text::tr("standard input");
}
// reason: the system's description of what failed.
inline std::string pairsNotRead(const std::string& origin, const std::string& reason) {
    return text::fill(text::tr("cannot read the pairs from %1: %2"), {origin, reason});
}

// A redirect map says where the links of the pages go.
inline const char* mapOnStandardInput() {
    return text::tr("a map on standard input is not used: whose it is cannot be checked; give it "
                    "as a file of yours, or add --trust-stdin-map");
}
inline std::string mapNotTrusted(const std::string& file) {
    return text::fill(text::tr("the map %1 is not used: it says where the links of the pages go, "
                               "so it must be yours and writable by you alone, and not a link; "
                               "copy it to make it yours"),
                      {file});
}

// The usage errors of the command line, and the line after them.
// Results, the diff, the JSON objects or the help could not all be written.
inline std::string outputNotWritten(const std::string& reason) {
    return text::fill(text::tr("standard output could not be written: %1"), {reason});
}
inline const char* moreInHelp() {
    return text::tr("Run with --help for more information.");
}

// Plan files. reason: the system's description of what failed, or why the plan is refused.
inline std::string planNotWritten(const std::string& file, const std::string& reason) {
    return text::fill(text::tr("cannot write the plan %1: %2"), {file, reason});
}
inline const char* planOfOneDirectory() {
    return text::tr("--plan takes one PATH, or pages of one directory");
}
inline std::string planNotRead(const std::string& file, const std::string& reason) {
    return text::fill(text::tr("cannot read the plan %1: %2"), {file, reason});
}
inline const char* planOnStandardInput() {
    return text::tr("a plan on standard input is not used: whose it is cannot be checked; give "
                    "it as a file of yours, or add --trust-stdin-plan");
}
inline std::string planNotTrusted(const std::string& file) {
    return text::fill(
        text::tr("the plan %1 is not used: it names the pages to write, so it must be yours and "
                 "writable by you alone"),
        {file});
}
inline std::string planRefused(const std::string& file, std::int64_t line,
                               const std::string& reason) {
    return text::fill(text::tr("plan %1 refused, nothing was done: line %2: %3"),
                      {file, std::to_string(line), reason});
}

} // namespace wendrix::cli
