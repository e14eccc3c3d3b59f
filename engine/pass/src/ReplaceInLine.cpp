/*
 * Replaces within one line held in memory, by running it through a LineReplacer with the texts
 * given by the caller. The pieces it hands out gather in state.lineWork.workText, which becomes
 * the result. The last question and its answer stay in state.lineWork when there was one, even if
 * the line is then left as it was.
 */
#include "wendrix/pass/ReplaceInLine.h"

#include "wendrix/match/Matcher.h"
#include "wendrix/pass/LineReplacer.h"

#include <vector>

namespace wendrix {

std::string ReplaceInLine(MainState& state, Questions& questions, MousePointers& pointer,
                          std::string_view line, const std::string& searchText,
                          const std::string& replaceText) {
    if (searchText.empty()) // matches nowhere: a run refuses it before this
        return std::string(line);
    LineWork& work = state.lineWork;
    work.workText.clear();
    work.workText.reserve(line.size());
    // Works on a copy, so that the two texts set below do not replace those in state.
    RunRequest request = state;
    request.match.searchText = searchText;
    request.match.replaceText = replaceText;
    const RunSearch search(request);
    const Matcher matcher(search, std::nullopt);
    std::vector<char> scratch;
    PageMatcher bound(matcher, scratch);
    const PromptStyle style{state.lineBreak, state.lineLabel, state.replaceLabel};
    LineReplacer replacer(request, style, questions, pointer, bound);
    replacer.replace(line, true,
                     [&](std::string_view piece, bool) { work.workText.append(piece); });
    if (replacer.lastAnswer()) {
        work.prompt = replacer.lastQuestion();
        work.answer = replacer.lastAnswer();
    }
    // A line alone is its own page: left, it stays as it was.
    if (replacer.left() != PageLeft::No) {
        // Returning here also keeps the replacements made before the line was left out of
        // changeCount.
        work.workText.clear();
        return std::string(line);
    }
    state.changeCount += replacer.replacements();
    std::string result = std::move(work.workText);
    // A string moved from holds an unspecified value, so it is emptied explicitly.
    work.workText.clear();
    return result;
}

} // namespace wendrix
