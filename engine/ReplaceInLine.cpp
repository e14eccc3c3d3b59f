#include "engine/ReplaceInLine.h"

#include "engine/AsciiCase.h"
#include "engine/TextFinder.h"

namespace wendrix {

namespace {

// Every prompt of one line shows the line as it was read, so one text serves them all.
std::string buildPrompt(const MainState& state, std::string_view line,
                        const std::string& searchText, const std::string& replaceText) {
    const std::string& br = state.lineBreak;
    std::string prompt;
    prompt.reserve(line.size() + searchText.size() + replaceText.size() + 64);
    prompt.append(state.lineLabel).append(br).append(line).append(br).append(br);
    prompt.append("=>").append(searchText).append("<=").append(state.replaceLabel);
    prompt.append("=>").append(replaceText).append("<=").append(br);
    return prompt;
}

// The upper-cased copy of the line lives on between calls: a fresh one per call would cost
// page faults for every block of a large file. It holds as much as the longest line.
std::string_view upperCopy(std::string_view line) {
    thread_local std::string copy;
    if (copy.size() < line.size())
        copy.resize(line.size());
    upperAsciiCopy(line.data(), line.size(), copy.data());
    return std::string_view(copy).substr(0, line.size());
}

class LineReplacer {
public:
    LineReplacer(MainState& state, Dialogs& dialogs, MousePointers& pointer, std::string_view line,
                 const std::string& searchText, const std::string& replaceText)
        : state_(state), work_(state.lineWork), dialogs_(dialogs), pointer_(pointer), line_(line),
          searchText_(searchText), replaceText_(replaceText) {}

    std::string run() {
        work_.workText.clear();
        work_.workText.reserve(line_.size());
        work_.searchLength = searchText_.size();
        work_.replaceLength = replaceText_.size();
        if (!searchText_.empty())
            replaceAll();
        work_.workText.append(line_.substr(copied_));
        work_.position = 0;
        std::string result = std::move(work_.workText);
        work_.workText.clear();
        return result;
    }

private:
    void replaceAll() {
        // The upper-cased copy is made once; the mapping keeps every byte in its place.
        std::string upperSearch;
        std::string_view haystack = line_, needle = searchText_;
        if (!state_.caseSensitive) {
            haystack = upperCopy(line_);
            upperSearch = upperAscii(searchText_);
            needle = upperSearch;
        }
        const TextFinder finder(haystack, needle);
        std::size_t from = 0;
        for (;;) {
            const std::size_t found = finder.findFrom(from);
            if (found == std::string_view::npos)
                return;
            // 1-based index of the occurrence in the text built so far.
            work_.position = work_.workText.size() + (found - copied_) + 1;
            if (accepted())
                replaceAt(found);
            from = found + needle.size();
        }
    }

    bool accepted() {
        if (!state_.confirmEach)
            return true;
        if (!promptBuilt_) {
            work_.prompt = buildPrompt(state_, line_, searchText_, replaceText_);
            promptBuilt_ = true;
        }
        pointer_.setScreenPointer(Pointer::Default);
        const Answer answer = dialogs_.messageBox(work_.prompt, Buttons::YesNoQuestion);
        work_.answer = static_cast<int>(answer);
        return answer == Answer::Yes;
    }

    void replaceAt(std::size_t found) {
        work_.workText.append(line_.substr(copied_, found - copied_)).append(replaceText_);
        copied_ = found + searchText_.size();
        ++state_.changeCount;
    }

    MainState& state_;
    LineWork& work_;
    Dialogs& dialogs_;
    MousePointers& pointer_;
    const std::string_view line_;
    const std::string& searchText_;
    const std::string& replaceText_;
    std::size_t copied_ = 0; // bytes of the line already in workText
    bool promptBuilt_ = false;
};

} // namespace

std::string ReplaceInLine(MainState& state, Dialogs& dialogs, MousePointers& pointer,
                          std::string_view line, const std::string& searchText,
                          const std::string& replaceText) {
    return LineReplacer(state, dialogs, pointer, line, searchText, replaceText).run();
}

} // namespace wendrix
