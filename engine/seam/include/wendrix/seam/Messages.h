#pragma once
// Every text the engine shows the user, in one place; the tests use the same names. Each is
// looked up in the catalogue of the language in use when it is made (wendrix/text/Text.h).

#include "wendrix/seam/ShownText.h"
#include "wendrix/text/Text.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace wendrix::messages {

// The two labels of the question before a replacement, as the catalogue knows them: the
// window puts them into MainState with its captions, the terminal front end at its start.
inline constexpr const char* promptLineLabel = text::N_("line:");
// TRANSLATORS: between the text found and its replacement in the question before each
// replacement; keep the two blanks on either side.
inline constexpr const char* promptReplaceLabel = text::N_("  replace by  ");

// How a text writes its numbers: in plain digits, as scripts read them, or as a front end
// writes them for its reader (the window in its interface language's way: 1,279,953).
struct NumberStyle {
    std::string (*count)(std::int64_t);
    std::string (*seconds)(double); // with one decimal
};
inline std::string plainCount(std::int64_t count) {
    return std::to_string(count);
}
inline std::string plainSeconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}
inline constexpr NumberStyle plainNumbers{&plainCount, &plainSeconds};

inline std::string replacementsCounted(std::int64_t count, NumberStyle style = plainNumbers) {
    return text::fill(text::trn("%1 replacement", "%1 replacements", count), {style.count(count)});
}
inline std::string pagesCounted(std::int64_t count, NumberStyle style = plainNumbers) {
    return text::fill(text::trn("%1 page", "%1 pages", count), {style.count(count)});
}
inline std::string directoriesCounted(std::int64_t count, NumberStyle style = plainNumbers) {
    return text::fill(text::trn("%1 directory", "%1 directories", count), {style.count(count)});
}

// What a run did, as both front ends sum it up.
inline std::string runTotals(std::int64_t replacements, std::int64_t pages,
                             std::int64_t directories, NumberStyle style = plainNumbers) {
    // TRANSLATORS: %1 is "N replacements", %2 "N pages", %3 "N directories".
    return text::fill(text::tr("%1 in %2, %3"),
                      {replacementsCounted(replacements, style), pagesCounted(pages, style),
                       directoriesCounted(directories, style)});
}

// The summary box at the end of a run over many directories, of a stopped run, and of any
// run whose errors the user asked not to see one by one: those are listed, the first few whole.
struct RunSummary {
    std::int64_t replacements = 0;
    std::int64_t pagesChanged = 0;
    std::int64_t directories = 0;
    std::int64_t leftAlone = 0; // pages and directories, each with its message
    double seconds = 0;
    std::vector<std::string> unshownErrors;
    bool stopped = false; // by S&top or Esc, before the run's end
    NumberStyle numbers = plainNumbers;
};
inline constexpr std::size_t unshownErrorsListed = 20;

// The errors not shown, after the summary's lines: the first few whole, a count of the rest.
inline std::string unshownErrorsListing(const RunSummary& run) {
    std::string text = text::tr("Errors not shown:");
    for (std::size_t i = 0; i < run.unshownErrors.size() && i < unshownErrorsListed; ++i)
        text.append("\r").append(run.unshownErrors[i]);
    if (run.unshownErrors.size() > unshownErrorsListed) {
        const auto more = static_cast<std::int64_t>(run.unshownErrors.size() - unshownErrorsListed);
        text.append("\r").append(
            text::fill(text::trn("%1 more", "%1 more", more), {run.numbers.count(more)}));
    }
    return text;
}

inline std::string runSummary(const RunSummary& run) {
    const NumberStyle numbers = run.numbers;
    std::string text = runTotals(run.replacements, run.pagesChanged, run.directories, numbers);
    if (run.stopped)
        // TRANSLATORS: the first line of the summary of a stopped run; %1 is "N replacements
        // in N pages, N directories", what the run did before it was stopped.
        text = text::fill(text::tr("The run was stopped: %1"), {text});
    text.append("\r")
        .append(text::fill(text::trn("%1 page or directory left alone, each with its reason",
                                     "%1 pages or directories left alone, each with its reason",
                                     run.leftAlone),
                           {numbers.count(run.leftAlone)}))
        .append("\r")
        .append(text::fill(text::tr("Time taken: %1 s"), {numbers.seconds(run.seconds)}));
    if (!run.unshownErrors.empty())
        text.append("\r\r").append(unshownErrorsListing(run));
    return text;
}

// Asked before a changed page is saved, with the number of its replacements and, on a line
// of its own, the page's path below the run's start.
inline std::string saveQuestion(std::int64_t changes, const std::string& page) {
    std::string text = text::fill(text::tr("Save all changes (%1)?"), {std::to_string(changes)});
    return text.append("\r").append(shownText(page));
}

// Where an occurrence is, each number from 1: the k-th of the n of its page (n is 0 where the
// page was not counted ahead, as a stream is not), and of those of its line.
struct OccurrencePlace {
    std::int64_t inPage = 0;
    std::int64_t ofPage = 0;
    std::int64_t onLine = 0;
    std::int64_t ofLine = 0;
    std::int64_t line = 0;
};

// The line under the question before a replacement that tells where the occurrence is, in the
// page named below the run's start.
inline std::string occurrencePlace(const std::string& page, const OccurrencePlace& place) {
    if (place.ofPage == 0)
        // TRANSLATORS: %1 is the page's path, %2 the occurrence's number on its line, %3 the
        // number of occurrences on that line, %4 the line's number.
        return text::fill(text::tr("%1: occurrence %2 of %3 on line %4"),
                          {shownText(page), std::to_string(place.onLine),
                           std::to_string(place.ofLine), std::to_string(place.line)});
    // TRANSLATORS: %1 is the page's path, %2 the occurrence's number in the page, %3 the
    // number of occurrences in the page (which picks the form), %4 its number on its line, %5
    // the number of occurrences on that line, %6 the line's number.
    return text::fill(
        text::trn("%1: occurrence %2 of %3 in this page, %4 of %5 on line %6",
                  "%1: occurrence %2 of %3 in this page, %4 of %5 on line %6", place.ofPage),
        {shownText(page), std::to_string(place.inPage), std::to_string(place.ofPage),
         std::to_string(place.onLine), std::to_string(place.ofLine), std::to_string(place.line)});
}

// A directory's report, with the number of its replacements.
inline std::string passReport(std::int64_t changes) {
    return text::fill(text::tr("Done... (number of changes: %1)"), {std::to_string(changes)});
}

inline const char* depthPrompt() {
    return text::tr("How many levels of sub-directories?");
}
inline constexpr const char* depthDefaultAnswer = "1";
// Shown when the answer to the depth prompt is no whole number in range; nothing is run.
inline const char* depthAnswerMessage() {
    return text::tr(
        "Please type the number of sub-directory levels as a whole number from -32768 to 32767.");
}

inline std::string capMessage(std::int64_t cap) {
    return text::fill(text::tr("Sorry, at most %1 (sub)directories..."), {std::to_string(cap)});
}

// Shown instead of a run when the search text is empty.
inline const char* emptySearchMessage() {
    return text::tr("There is nothing to search for: type a search text first.");
}

// Where a text of the run was given, for the messages about it: the search box or
// argument, or a line of a pairs file.
inline std::string textPlace(const std::string& pairsOrigin, std::int64_t line) {
    if (pairsOrigin.empty())
        return "";
    // TRANSLATORS: before a message about a line of a file of pairs: the file, its line.
    return text::fill(text::tr("%1, line %2: "), {pairsOrigin, std::to_string(line)});
}

// A message about a text: after its place, or as a sentence of its own (its first letter,
// when it is an ASCII one, in capitals).
inline std::string aboutText(const std::string& place, std::string text) {
    if (place.empty() && !text.empty() && text.front() >= 'a' && text.front() <= 'z')
        text.front() = static_cast<char>(text.front() - 'a' + 'A');
    return place + text;
}

// The messages that refuse a run before any page is opened. position counts the characters
// of the text as typed, from 1. Each of them may follow a place, so each begins in lower case.
inline std::string badPattern(const std::string& place, std::int64_t position,
                              const std::string& reason) {
    // TRANSLATORS: %2 is PCRE2's own description of the fault, in English.
    return aboutText(place, text::fill(text::tr("the search pattern is not valid at character "
                                                "%1: %2. Nothing was changed."),
                                       {std::to_string(position), reason}));
}
inline std::string strayDollar(const std::string& place, std::int64_t position) {
    return aboutText(place,
                     text::fill(text::tr("the replacement has a \"$\" at character %1 that starts "
                                         "no group reference ($1 to $99, ${1}, ${name}; $$ for a "
                                         "\"$\" itself). Nothing was changed."),
                                {std::to_string(position)}));
}
inline std::string missingGroup(const std::string& place, std::int64_t position,
                                const std::string& group) {
    return aboutText(place, text::fill(text::tr("the replacement refers at character %1 to group "
                                                "%2, which the search pattern does not have. "
                                                "Nothing was changed."),
                                       {std::to_string(position), group}));
}
inline std::string badPairsLine(const std::string& place, const std::string& why) {
    return place + text::fill(text::tr("%1. Nothing was changed."), {why});
}
// Why a line of a file of pairs is refused, after its place.
inline const char* pairWithoutTab() {
    return text::tr("there is no tab between the search text and its replacement");
}
inline const char* pairWithEmptySearch() {
    return text::tr("the search text is empty");
}
inline const char* pairNotUtf8() {
    return text::tr("the line is not valid UTF-8");
}
// The search text or the replacement as given (on a command line, where nothing checks them)
// is no UTF-8; byte counts from 1.
// Addresses are found in their own way, which neither a pattern nor whole words can take
// part in; the window never asks it, a plan or another front end might.
inline const char* addressNotWithPatternOrWords() {
    return text::tr("Addresses are searched for as addresses alone: not as a regular "
                    "expression, nor as whole words. Nothing was changed.");
}
// A script's string literals are searched as further places of links, never alone; the
// window never asks it, a plan or another front end might.
inline const char* scriptsWithoutLinks() {
    return text::tr("Scripts are searched only together with links only, which was not asked. "
                    "Nothing was changed.");
}
inline std::string searchTextNotUtf8(std::size_t byte) {
    return text::fill(text::tr("The search text is not valid UTF-8 at byte %1. Nothing was "
                               "changed."),
                      {std::to_string(byte)});
}
inline std::string replacementNotUtf8(std::size_t byte) {
    return text::fill(text::tr("The replacement is not valid UTF-8 at byte %1. Nothing was "
                               "changed."),
                      {std::to_string(byte)});
}
inline std::string noPairs(const std::string& origin) {
    return text::fill(text::tr("%1 holds no pairs (a pair is a line: search text, tab, "
                               "replacement). Nothing was changed."),
                      {origin});
}
inline std::string pairsTooLarge(const std::string& origin, const std::string& reason) {
    // TRANSLATORS: %2 is PCRE2's own description of the fault, in English.
    return text::fill(text::tr("The patterns of %1 cannot be searched together: %2. Nothing was "
                               "changed."),
                      {origin, reason});
}

// Follows the page's path: PCRE2 ran out of its limits on a line, so the page stays as it was.
inline std::string matchLimitReached(std::int64_t line) {
    return text::fill(text::tr("the search pattern needs too much work on line %1 (PCRE2's match "
                               "limit), so the page was left as it was"),
                      {std::to_string(line)});
}

// Follows the name of a filter's input: as above, but the input is no page to be left alone.
inline std::string filterMatchLimitReached(std::int64_t line) {
    return text::fill(text::tr("the search pattern needs too much work on line %1 (PCRE2's match "
                               "limit)"),
                      {std::to_string(line)});
}

// Follows the page's path: the page's lines together took more of PCRE2's steps than a page
// may, which ran out on the line, so the page stays as it was.
inline std::string matchBudgetSpent(std::int64_t line) {
    return text::fill(text::tr("the search pattern needs too much work on the page as a whole, "
                               "which ran out on line %1 (PCRE2's match limit for a page), so "
                               "the page was left as it was"),
                      {std::to_string(line)});
}

// Follows the name of a filter's input: as above, for the input as a whole.
inline std::string filterMatchBudgetSpent(std::int64_t line) {
    return text::fill(text::tr("the search pattern needs too much work on the input as a whole, "
                               "which ran out on line %1 (PCRE2's match limit for a page)"),
                      {std::to_string(line)});
}
// Follows the name of a filter's input, after the message of what stopped the filter once its
// output had begun: what went out ends with the lines before that line.
inline std::string filterOutputIncomplete(std::int64_t line) {
    return text::fill(text::tr("the output is incomplete at line %1: only the lines before it "
                               "are whole"),
                      {std::to_string(line)});
}

// The descriptions of refusals that have no system error of their own; each follows
// the page's path in an error message.
inline const char* pageChangedDuringRun() {
    return text::tr(
        "the page was changed by another program during the run, so it was left as it was");
}
inline const char* linkLeadsOutside() {
    return text::tr(
        "the link leads outside the directory where the run started, so it was left alone");
}
inline const char* notARegularFile() {
    return text::tr("not a regular file, so it was left alone");
}
inline const char* directoryReplaced() {
    return text::tr(
        "the directory was replaced by another since the run listed it, so it was left alone");
}
inline const char* linkNotToARegularFile() {
    return text::tr("the link does not lead to a regular file, so it was left alone");
}
// The encoding's converter is missing from this system.
inline std::string noConverter(const std::string& encoding) {
    return text::fill(
        text::tr("this system cannot convert texts into %1, so the page was left as it was"),
        {encoding});
}

// What says why a page stayed as it was, before the system's description. Paths in
// messages pass through shownText.
inline std::string backupFailed(const std::string& page) {
    return text::fill(text::tr("The page %1 was not saved, because its backup could not be made: "),
                      {shownText(page)});
}
inline std::string journalFailed(const std::string& page) {
    return text::fill(
        text::tr("The page %1 was not saved, because its original could not be kept for undo: "),
        {shownText(page)});
}
inline std::string copyNotNamed(const std::string& page) {
    return text::fill(text::tr("The page %1 was not saved, because the journal could not note "
                               "the copy it was to be written to: "),
                      {shownText(page)});
}
// In brackets after the system's description of what failed when a copy was given the page's
// owner and group, or one of its extended attributes.
inline const char* ownerNotKept() {
    return text::tr("cannot keep the page's owner and group");
}
inline std::string attributeNotKept(const std::string& attribute) {
    return text::fill(text::tr("cannot keep the attribute %1"), {shownText(attribute)});
}

// The diff keeps the lines that wait for their hunk's header, or for the page's outcome, in
// a temporary file; these say what failed with it, before the system's description.
inline std::string diffFailed(const std::string& page) {
    return text::fill(
        text::tr("The diff of the page %1 could not be kept, so the page was left as it was: "),
        {shownText(page)});
}
inline std::string diffNotShown(const std::string& page) {
    return text::fill(text::tr("The diff of the page %1 could not be shown: "), {shownText(page)});
}
inline std::string diffFileIn(const std::string& directory) {
    return text::fill(text::tr("the diff's temporary file in %1"), {directory});
}

} // namespace wendrix::messages
