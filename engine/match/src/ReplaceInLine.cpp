/*
 * Runs one line through a LineReplacer and returns the pieces it hands back, joined in order in
 * the work buffer that the state keeps.
 */
#include "wendrix/match/ReplaceInLine.h"

#include "wendrix/match/LineReplacer.h"

namespace wendrix {

std::string ReplaceInLine(MainState& state, Dialogs& dialogs, MousePointers& pointer,
                          std::string_view line, const std::string& searchText,
                          const std::string& replaceText) {
    LineWork& work = state.lineWork;
    work.workText.clear();
    work.workText.reserve(line.size());
    std::string upperScratch;
    const LineTexts texts{searchText, replaceText, {}};
    LineReplacer(state, dialogs, pointer, texts, upperScratch)
        .replace(line, [&](std::string_view piece, bool) { work.workText.append(piece); });
    std::string result = std::move(work.workText);
    // A moved-from string holds an unspecified value, so only this leaves the buffer surely empty.
    work.workText.clear();
    return result;
}

} // namespace wendrix
