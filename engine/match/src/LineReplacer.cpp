/*
 * Rewrites one line by handing it on in pieces: stretches of the original bytes and, between them,
 * the replacement for each accepted occurrence. Occurrences are looked for in an upper-cased copy
 * when case is ignored, but what is emitted or shown comes from the line itself. Where
 * confirmation is on, a dialog decides each occurrence, and the shared state carries its position,
 * prompt, answer and the running change count.
 */
#include "wendrix/match/LineReplacer.h"

#include "wendrix/match/AsciiCase.h"
#include "wendrix/match/MultiByteMatcher.h"
#include "wendrix/match/TextFinder.h"

namespace wendrix {

namespace {

constexpr std::string_view ellipsis = "\xE2\x80\xA6"; // "…"

// The scratch only grows, so it may hold the tail of a longer line; the view is cut to this line's
// size and lasts until the scratch is next written.
std::string_view upperCopy(std::string_view line, std::string& scratch) {
    if (scratch.size() < line.size())
        scratch.resize(line.size());
    upperAsciiCopy(line.data(), line.size(), scratch.data());
    return std::string_view(scratch).substr(0, line.size());
}

} // namespace

std::string_view lineAround(std::string_view line, std::size_t found, std::size_t size,
                            bool& cutBefore, bool& cutAfter) {
    cutBefore = cutAfter = false;
    if (line.size() <= promptLineLimit)
        return line;
    // The room left beside the occurrence is split evenly, and none is left when it fills the
    // limit, where the subtraction would wrap. Were the limit 100, an occurrence of 20 bytes at
    // 300 in a long line would get 40 on each side, bytes 260 to 360.
    const std::size_t context = size >= promptLineLimit ? 0 : (promptLineLimit - size) / 2;
    const std::size_t from = found > context ? found - context : 0;
    const std::size_t to = std::min(line.size(), found + size + context);
    cutBefore = from > 0;
    cutAfter = to < line.size();
    return line.substr(from, to - from);
}

LineReplacer::LineReplacer(MainState& state, Dialogs& dialogs, MousePointers& pointer,
                           const LineTexts& texts, std::string& upperScratch)
    : state_(state), dialogs_(dialogs), pointer_(pointer), texts_(texts),
      upperScratch_(upperScratch) {}

void LineReplacer::replace(std::string_view line, const Emit& emit) {
    LineWork& work = state_.lineWork;
    work.searchLength = texts_.search.size();
    work.replaceLength = texts_.replace.size();
    // The prompt of the previous line is still in the shared state and must not serve this one.
    promptBuilt_ = false;
    std::size_t copied = 0; // bytes of the line already handed on
    if (!texts_.search.empty()) {
        // The upper-cased copy is made once; the mapping keeps every byte in its place.
        std::string upperSearch;
        std::string_view haystack = line, needle = texts_.search;
        if (!state_.caseSensitive) {
            haystack = upperCopy(line, upperScratch_);
            upperSearch = upperAscii(texts_.search);
            needle = upperSearch;
        }
        const TextFinder finder(haystack, needle);
        // The matcher reads the line as it was, not the folded copy, because folding also changes
        // bytes that are the second half of a character.
        if (texts_.matcher)
            texts_.matcher->startLine(line);
        std::int64_t replacedBytes = 0; // how far the new line has grown beyond the old
        for (std::size_t from = 0;;) {
            const std::size_t found = finder.findFrom(from);
            if (found == std::string_view::npos)
                break;
            if (texts_.matcher &&
                !texts_.matcher->confirms(found, texts_.search, state_.caseSensitive)) {
                from = found + 1; // inside a character, or across two
                // With "old" replaced by "newer" in "old old", the first is at 1; the line has
                // then grown by 2, so the second, found at 4, is at 7.
                continue;
            }
            // 1-based index of the occurrence in the line built so far.
            work.position =
                static_cast<std::size_t>(static_cast<std::int64_t>(found) + replacedBytes) + 1;
            if (accepted(line, found)) {
                // A refused occurrence leaves copied where it was, so its bytes go out unchanged
                // with the next stretch.
                if (found > copied)
                    emit(line.substr(copied, found - copied), false);
                emit(texts_.replace, true);
                copied = found + needle.size();
                replacedBytes += static_cast<std::int64_t>(texts_.replace.size()) -
                                 static_cast<std::int64_t>(needle.size());
                ++state_.changeCount;
            }
            // Accepted or refused, an occurrence is passed over whole, so none overlap: "aa" is
            // met once in "aaa".
            from = found + needle.size();
        }
    }
    if (copied < line.size())
        emit(line.substr(copied), false);
    // Positions count from 1, so 0 stands for no occurrence.
    work.position = 0;
}

bool LineReplacer::accepted(std::string_view line, std::size_t found) {
    if (!state_.confirmEach)
        return true;
    // Every prompt of a short line shows the line as it was read, so one text serves
    // them all; a long line shows its part around each occurrence.
    if (!promptBuilt_ || line.size() > promptLineLimit) {
        state_.lineWork.prompt = promptFor(line, found);
        promptBuilt_ = true;
    }
    pointer_.setScreenPointer(Pointer::Default);
    const Answer answer = dialogs_.messageBox(state_.lineWork.prompt, Buttons::YesNoQuestion);
    state_.lineWork.answer = static_cast<int>(answer);
    // An answer other than Yes keeps this occurrence only; the scan goes on to the next.
    return answer == Answer::Yes;
}

std::string LineReplacer::promptFor(std::string_view line, std::size_t found) const {
    bool cutBefore = false, cutAfter = false;
    const std::string_view part =
        lineAround(line, found, texts_.search.size(), cutBefore, cutAfter);
    const std::string& br = state_.lineBreak;
    std::string prompt;
    prompt.append(state_.lineLabel).append(br);
    if (cutBefore)
        prompt.append(ellipsis);
    if (texts_.displayed)
        prompt.append(texts_.displayed(part));
    else
        prompt.append(part);
    if (cutAfter)
        prompt.append(ellipsis);
    prompt.append(br).append(br);
    const std::string& search = texts_.shownSearch ? *texts_.shownSearch : texts_.search;
    const std::string& replace = texts_.shownReplace ? *texts_.shownReplace : texts_.replace;
    prompt.append("=>").append(search).append("<=").append(state_.replaceLabel);
    prompt.append("=>").append(replace).append("<=").append(br);
    return prompt;
}

} // namespace wendrix
