/*
 * Prints the runs not yet undone as words for a shell's completion, one a line. The shell's name
 * picks the mark that goes between a run's number and its start directory. The words are gathered
 * before anything is written, so a journal that cannot be read leaves standard output empty.
 */
#include "wendrix/cli/RunCompletions.h"

#include "wendrix/cli/ExitStatus.h"
#include "wendrix/cli/TerminalQuoting.h"
#include "wendrix/engine/Journal.h"
#include "wendrix/seam/RunError.h"
#include "wendrix/text/Text.h"

#include <cstdio>
#include <map>

namespace wendrix::cli {

namespace {

// What goes between a run's number and its description in each shell's words; empty: the
// shell shows no descriptions.
const std::map<std::string, std::string> descriptionMarks{
    {"bash", ""}, {"zsh", ":"}, {"fish", "\t"}};

std::string wordOf(const RunRecord& run, const std::string& mark) {
    std::string word = std::to_string(run.number);
    // Run 3 is "3" for bash, while zsh gets "3:" and fish "3" and a tab, each followed by the
    // start directory.
    if (!mark.empty())
        word.append(mark).append(terminalQuoted(run.description.startDirectory));
    return word.append(1, '\n');
}

} // namespace

int printRunCompletions(FileOps& files, const std::string& shell) {
    const auto found = descriptionMarks.find(shell);
    if (found == descriptionMarks.end()) {
        std::fprintf(stderr, "wendrix-cli: --complete-runs: %s\n",
                     text::tr("the shells are bash, zsh and fish"));
        return Trouble;
    }
    const std::string& mark = found->second;
    std::vector<RunRecord> runs;
    try {
        runs = listRuns(files, runsDirectory());
    } catch (const RunFailure&) {
        // Fails without a message, and the exit status alone tells of it.
        return Trouble;
    }
    std::string words;
    for (const RunRecord& run : runs)
        if (!run.undone)
            words.append(wordOf(run, mark));
    std::fwrite(words.data(), 1, words.size(), stdout);
    // stdout is buffered, so a failed write may show only at the flush.
    return std::fflush(stdout) == 0 ? 0 : Trouble;
}

} // namespace wendrix::cli
